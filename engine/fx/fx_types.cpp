#include "engine/fx/fx_types.h"

#include "engine/data/type_builder.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/trail_renderer.h"

namespace Engine {

void RegisterFxTypes() {
  RegisterType<ParticleEmitter>();
  RegisterType<TrailRenderer>();
}

}  // namespace Engine

// The TypeInfo of each type registered above, made here for every file that uses the type.
TRACER_TYPE_INFO(Engine::ParticleEmitter);
TRACER_TYPE_INFO(Engine::TrailRenderer);

// The scene graph, the assets and the component and value headers are read by most files of the
// game. They keep the JSON library (and with it the field codecs and the reflection builder) out,
// so that a change to how content is read rebuilds the content code and the files that register
// types, not the whole game. Content code includes engine/data/field_codec.h itself.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/shared_asset.h"
#include "engine/core/world.h"
#include "engine/data/bound_callback.h"
#include "engine/data/curve.h"
#include "engine/data/gradient.h"
#include "engine/data/prefab_ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "a scene-graph, component or value header includes nlohmann/json.hpp"
#endif

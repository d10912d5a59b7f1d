/*
 * Publishes the object's transform on waking, replacing whatever the shared variable held.
 */
#include "framework/variables/transform_assigner.h"

namespace Framework::ScriptableVariables {

void TransformAssigner::Awake() {
  if (variable) variable->SetValue(&GetTransform());
}

}  // namespace Framework::ScriptableVariables

/*
 * Hands out shared slots by prefab name and fills them as templates arrive. Request and Add may
 * come in either order for a name, since both reuse an existing slot or create one. Seal ends that
 * stage: it reports the requests still unfilled, and from then on Request reports a missing name
 * at once.
 */
#include "engine/data/prefab_library.h"

#include "engine/core/scene_object.h"
#include "engine/data/field_codec.h"
#include "engine/data/field_read_context.h"

namespace Engine {

std::shared_ptr<PrefabSlot> PrefabLibrary::SlotFor(std::string_view name) {
  for (const auto& slot : slots_)
    if (slot->name == name) return slot;
  return nullptr;
}

std::shared_ptr<const PrefabSlot> PrefabLibrary::Request(std::string_view name,
                                                         FieldReadContext& ctx) {
  std::shared_ptr<PrefabSlot> slot = SlotFor(name);
  // A slot may exist with no template yet, or with one that is gone, so the root must resolve too.
  if (slot && slot->root.Resolve()) return slot;
  if (sealed_) {
    ctx.Report(ContentProblem::MissingPrefab,
               "missing prefab '" + std::string(name) + "'" + detail::Suggestion(name, Names()),
               "the reference stays empty");
    return nullptr;
  }
  if (!slot) {
    slot = std::make_shared<PrefabSlot>();
    slot->name = std::string(name);
    slots_.push_back(slot);
  }
  // Each early request is queued separately, so two fields naming the same missing prefab get a
  // report each, at their own paths.
  waiting_.push_back(Waiting{slot, ctx.File(), ctx.Path()});
  return slot;
}

void PrefabLibrary::Add(std::string_view name, SceneObject& root) {
  std::shared_ptr<PrefabSlot> slot = SlotFor(name);
  if (!slot) {
    slot = std::make_shared<PrefabSlot>();
    slot->name = std::string(name);
    slots_.push_back(slot);
  }
  // Filling the existing slot is what makes the template visible to references handed out earlier.
  slot->root = &root;
}

SceneObject* PrefabLibrary::Find(std::string_view name) const {
  for (const auto& slot : slots_)
    if (slot->name == name) return slot->root.Get();
  return nullptr;
}

std::vector<std::string> PrefabLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& slot : slots_)
    if (slot->root.Resolve()) names.push_back(slot->name);
  return names;
}

void PrefabLibrary::Seal(ContentDiagnostics& diagnostics) {
  sealed_ = true;
  std::vector<Waiting> waiting;
  waiting.swap(waiting_);
  // Only names with a live template are offered as suggestions.
  const std::vector<std::string> names = Names();
  for (const Waiting& w : waiting) {
    if (w.slot->root.Resolve()) continue;
    ContentDiagnostic d;
    d.problem = ContentProblem::MissingPrefab;
    d.severity = DefaultSeverity(d.problem);
    d.file = w.file;
    d.jsonPath = w.path;
    d.message = "missing prefab '" + w.slot->name + "'" + detail::Suggestion(w.slot->name, names);
    d.fallback = "the reference stays empty";
    diagnostics.Add(std::move(d));
  }
}

}  // namespace Engine

#pragma once
// TypeInfo: what the engine knows about a component or asset type — its name, how to make one,
// its serialised fields (declared once, in the type's static Reflect) and its callable methods.
//
// Instantiate copies a component through its fields, the content loader fills the fields from
// JSON, and BoundCallback entries find methods here. A type that declares no fields can still be
// created and cloned; it just carries nothing across.
//
//   class Player : public Engine::Component {
//    public:
//     static constexpr const char* kTypeName = "Player";
//     template <class B> static void Reflect(B& b) {
//       b.Field("forwardSpeed", &Player::forwardSpeed);
//       b.Method("StopMovement", &Player::StopMovement);
//     }
//     float forwardSpeed = 5;
//   };

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Object;
class RefBase;
struct ObjectId;

// Maps ids of an original tree to the ids of its copy; ids outside the tree stay as they are.
class RefRemap {
 public:
  virtual ~RefRemap() = default;
  virtual ObjectId Map(ObjectId original) const = 0;
};

class FieldReadContext;   // what a codec knows while reading (engine/data/field_read_context.h)
class FieldWriteContext;  // and while writing (engine/data/field_write_context.h)
class ContentCheck;       // where a type's own content check reports (engine/data/content_check.h)

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Gradient,
  Curve,
  Enum,
  List,
  ObjectRef,
  AssetRef,
  PrefabRef,
  Callback,
  Record,
  Other
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Other;
  // Copies the field from one instance to another of the same type (Instantiate).
  std::function<void(Object& dst, const Object& src)> copy;
  // Points refs inside the field at the copy's objects; empty for fields without refs.
  std::function<void(Object& obj, const RefRemap& remap)> remap;
  // Reads the field from JSON; reports problems through the context and keeps the default.
  std::function<void(Object& obj, const nlohmann::json& value, FieldReadContext& ctx)> read;
  // Writes the field back to JSON (round trips for tools and tests).
  std::function<void(const Object& obj, nlohmann::json& out, FieldWriteContext& ctx)> write;
};

// A registered method a BoundCallback can call: no argument, or one argument given as JSON.
struct MethodInfo {
  std::string name;
  int argumentCount = 0;
  // Binds the method on `target` with the (possibly absent) constant argument. Returns an empty
  // function when the argument does not fit the method's parameter.
  std::function<std::function<void()>(Object& target, const nlohmann::json* argument)> bindConstant;
  // Binds the method so the callback's own runtime argument (type-erased) is passed through.
  std::function<std::function<void(const void*)>(Object& target)> bindDynamic;
  std::type_index argumentType = typeid(void);
};

// The contact callbacks of a component type, as bits of TypeInfo::contactCallbacks.
namespace ContactCallbacks {
inline constexpr uint8_t kTriggerEnter = 1u << 0;
inline constexpr uint8_t kTriggerStay = 1u << 1;
inline constexpr uint8_t kTriggerExit = 1u << 2;
inline constexpr uint8_t kCollisionEnter = 1u << 3;
inline constexpr uint8_t kCollisionStay = 1u << 4;
inline constexpr uint8_t kCollisionExit = 1u << 5;
inline constexpr uint8_t kAll = 0x3f;
}  // namespace ContactCallbacks

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  // Whether the type overrides Update; the world schedules only those.
  bool hasUpdate = false;
  // Which contact callbacks the type overrides; the physics step calls only those. A type made
  // without TypeOf gets every one.
  uint8_t contactCallbacks = ContactCallbacks::kAll;
  std::function<std::unique_ptr<Object>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // The type's own check of what content gave it (its CheckContent), run by the content loader
  // once the file is read and linked; empty for a type that declares none.
  std::function<void(const Object& obj, ContentCheck& check)> checkContent;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
};

// The TypeInfo of T, built on first use from T's static Reflect. Only declared here, so that the
// scene graph and the assets can name a type without the reflection builder and the JSON
// codecs: it is defined in type_builder.h, and each type's registration file makes it for the
// whole program (TRACER_TYPE_INFO there). A test with component types of its own includes
// type_builder.h.
template <class T>
const TypeInfo& TypeOf();

// Name → type, for the content loader. Types are registered explicitly at start-up
// (RegisterEngineTypes, RegisterFrameworkTypes, RegisterGameTypes), because a static library
// would drop self-registering objects that nothing references.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(const TypeInfo& info);
  const TypeInfo* Find(std::string_view name) const;
  const std::vector<const TypeInfo*>& All() const { return all_; }

 private:
  std::vector<const TypeInfo*> all_;
};

}  // namespace Engine

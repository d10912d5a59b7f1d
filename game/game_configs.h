#pragma once
// GameConfigs: the run's single tuning record — speeds, distances, durations, limits, templates and
// the three camera framings that the player, its weapons, the camera and the track elements read.
// Nothing writes it while the game runs; readers look values up when they need them, so an edit
// to the asset shows at the next read.

#include <vector>

#include "engine/core/shared_asset.h"
#include "engine/data/field_range.h"
#include "engine/data/gradient.h"
#include "engine/data/prefab_ref.h"
#include "engine/math/math.h"
#include "game/camera_step.h"
#include "game/finite_or.h"

namespace GameAssets::Scripts {

class GameConfigs : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "GameConfigs";
  // Counts that size work at start-up (chain blocks, finish walls) stop here, so that a slip of
  // the keyboard in content cannot stall the game.
  static constexpr int kMaxCount = 1000;
  template <class B>
  static void Reflect(B& b) {
    b.Field("forwardSpeed", &GameConfigs::forwardSpeed);
    b.Field("finishSpeed", &GameConfigs::finishSpeed);
    b.Field("collectSpeed", &GameConfigs::collectSpeed);
    b.Field("horizontalMovementDampening", &GameConfigs::horizontalMovementDampening);
    b.Field("horizontalTranslateSpeed", &GameConfigs::horizontalTranslateSpeed);
    b.Field("sensitivity", &GameConfigs::sensitivity);
    b.Field("movementArea", &GameConfigs::movementArea);
    b.Field("followerMinDistance", &GameConfigs::followerMinDistance);
    b.Field("followerSpeed", &GameConfigs::followerSpeed);
    b.Field("pitchRotationSpeed", &GameConfigs::pitchRotationSpeed);
    b.Field("yawRotationSpeed", &GameConfigs::yawRotationSpeed);
    b.Field("followerOffset", &GameConfigs::followerOffset);
    b.Field("minFireRange", &GameConfigs::minFireRange);
    b.Field("maxFireRange", &GameConfigs::maxFireRange);
    b.Field("minFireRate", &GameConfigs::minFireRate);
    b.Field("maxFireRate", &GameConfigs::maxFireRate);
    b.Field("defShootAngles", &GameConfigs::defShootAngles);
    b.Field("doubleShootAngles", &GameConfigs::doubleShootAngles);
    b.Field("tripleShootAngles", &GameConfigs::tripleShootAngles);
    b.Field("guns", &GameConfigs::guns);
    b.Field("bulletTierValues", &GameConfigs::bulletTierValues);
    b.Field("bulletMaterials", &GameConfigs::bulletMaterials);
    b.Field("bulletTrailColors", &GameConfigs::bulletTrailColors);
    b.Field("bulletPrefab", &GameConfigs::bulletPrefab);
    b.Field("gunHandPrefab", &GameConfigs::gunHandPrefab);
    b.Field("bulletCount", &GameConfigs::bulletCount, Engine::FieldRange{.max = kMaxCount});
    b.Field("gunDestroyDuration", &GameConfigs::gunDestroyDuration);
    b.Field("gunDropDuration", &GameConfigs::gunDropDuration);
    b.Field("gunHoldDuration", &GameConfigs::gunHoldDuration);
    b.Field("pipeMaterials", &GameConfigs::pipeMaterials);
    b.Field("wallFireRateMin", &GameConfigs::wallFireRateMin);
    b.Field("wallFireRangeMin", &GameConfigs::wallFireRangeMin);
    b.Field("wallDamageMin", &GameConfigs::wallDamageMin);
    b.Field("roadStartPosition", &GameConfigs::roadStartPosition);
    b.Field("roadNextStep", &GameConfigs::roadNextStep);
    b.Field("firstRoad", &GameConfigs::firstRoad);
    b.Field("forwardRoad", &GameConfigs::forwardRoad);
    b.Field("finishRoad", &GameConfigs::finishRoad);
    b.Field("finishDistance", &GameConfigs::finishDistance);
    b.Field("finishMinDistance", &GameConfigs::finishMinDistance);
    b.Field("finishMaxDistance", &GameConfigs::finishMaxDistance);
    b.Field("finishValues", &GameConfigs::finishValues);
    b.Field("nextFinishValue", &GameConfigs::nextFinishValue);
    b.Field("finishWallCount", &GameConfigs::finishWallCount, Engine::FieldRange{.max = kMaxCount});
    b.Field("moneyValue", &GameConfigs::moneyValue);
    b.Field("moneyDestroyDuration", &GameConfigs::moneyDestroyDuration);
    b.Field("moneyMovementDuration", &GameConfigs::moneyMovementDuration);
    b.Field("mainStep", &GameConfigs::mainStep);
    b.Field("gameStep", &GameConfigs::gameStep);
    b.Field("finishStep", &GameConfigs::finishStep);
  }

  // Authored in content. Distances in world units, times in seconds, angles in degrees.
  float forwardSpeed = 7;                    // run speed along +Z, also after a collector
  float finishSpeed = 15;                    // run speed from the finish line on
  float collectSpeed = 5;                    // run speed while a collector gathers
  float horizontalMovementDampening = 2.5f;  // steering smoothing rate = this × the next
  float horizontalTranslateSpeed = 2.5f;
  float sensitivity = 2;                    // sideways units per screen pixel per second
  Engine::Vector2 movementArea{0, 0};       // steering corridor in local X: [x, y]
  float followerMinDistance = 0.5f;         // spacing of the ammunition blocks
  float followerSpeed = 8;                  // catch-up rate of the blocks
  float pitchRotationSpeed = 8;             // rolling rate of the blocks
  float yawRotationSpeed = 8;               // block yaw per unit of sideways offset
  Engine::Vector3 followerOffset{0, 0, 0};  // local position of the chain's anchor
  float minFireRange = 50;                  // also each level's starting fire range
  float maxFireRange = 100;
  float minFireRate = 0.15f;                        // shortest time between shots
  float maxFireRate = 1;                            // longest time between shots
  std::vector<float> defShootAngles;                // bullet yaws for shoot count 1 or less
  std::vector<float> doubleShootAngles;             // ... for shoot count 2
  std::vector<float> tripleShootAngles;             // ... for shoot count 3 or more
  std::vector<Engine::PrefabRef> guns;              // gun templates by evolve index
  std::vector<float> bulletTierValues;              // ascending power thresholds of the tiers
  std::vector<Engine::Color> bulletMaterials;       // colour of each tier
  std::vector<Engine::Gradient> bulletTrailColors;  // trail of each tier
  Engine::PrefabRef bulletPrefab;                   // the bullet the pool copies
  Engine::PrefabRef gunHandPrefab;                  // the hand that holds the gun
  int bulletCount = 4;                              // blocks in the ammunition chain
  float gunDestroyDuration = 5;                     // break-apart until the pieces are collected
  float gunDropDuration = 0.25f;
  float gunHoldDuration = 0.25f;
  std::vector<Engine::Color> pipeMaterials;  // colours of the pipe segments
  float wallFireRateMin = -0.01f;            // time between shots per fire-rate wall point
  float wallFireRangeMin = 0.5f;             // fire range per fire-range wall point
  float wallDamageMin = 1;                   // damage per damage wall point
  float roadStartPosition = -30;             // road authoring aid only
  float roadNextStep = 10;
  Engine::PrefabRef firstRoad;
  Engine::PrefabRef forwardRoad;
  Engine::PrefabRef finishRoad;
  float finishDistance = 22;        // Z between finish steps
  float finishMinDistance = -30;    // a step shows while its Z − player Z is above this
  float finishMaxDistance = 250;    // ... and below this
  std::vector<float> finishValues;  // number of each finish step
  float nextFinishValue = 0;        // numbers beyond the end of finishValues
  int finishWallCount = 100;
  float moneyValue = 8;                // one pickup before the income multiplier
  float moneyDestroyDuration = 10;     // kept for content; nothing reads it
  float moneyMovementDuration = 0.4f;  // fall time of a broken finish wall's money
  CameraStep mainStep;                 // framing before the game starts
  CameraStep gameStep;                 // framing during the run
  CameraStep finishStep;               // framing from the finish on

  // Read-only views of the fields above. A number that is not finite (NaN or an infinity, from
  // damaged or overflowing content) reads as its default.
  float ForwardSpeed() const { return Tuned(&GameConfigs::forwardSpeed); }
  float FinishSpeed() const { return Tuned(&GameConfigs::finishSpeed); }
  float CollectSpeed() const { return Tuned(&GameConfigs::collectSpeed); }
  float HorizontalMovementDampening() const {
    return Tuned(&GameConfigs::horizontalMovementDampening);
  }
  float HorizontalTranslateSpeed() const { return Tuned(&GameConfigs::horizontalTranslateSpeed); }
  float Sensitivity() const { return Tuned(&GameConfigs::sensitivity); }
  Engine::Vector2 MovementArea() const { return Tuned(&GameConfigs::movementArea); }
  float FollowerMinDistance() const { return Tuned(&GameConfigs::followerMinDistance); }
  float FollowerSpeed() const { return Tuned(&GameConfigs::followerSpeed); }
  float PitchRotationSpeed() const { return Tuned(&GameConfigs::pitchRotationSpeed); }
  float YawRotationSpeed() const { return Tuned(&GameConfigs::yawRotationSpeed); }
  Engine::Vector3 FollowerOffset() const { return Tuned(&GameConfigs::followerOffset); }
  float MinFireRange() const { return Tuned(&GameConfigs::minFireRange); }
  float MaxFireRange() const { return Tuned(&GameConfigs::maxFireRange); }
  float MinFireRate() const { return Tuned(&GameConfigs::minFireRate); }
  float MaxFireRate() const { return Tuned(&GameConfigs::maxFireRate); }
  const std::vector<float>& DefShootAngles() const { return defShootAngles; }
  const std::vector<float>& DoubleShootAngles() const { return doubleShootAngles; }
  const std::vector<float>& TripleShootAngles() const { return tripleShootAngles; }
  const std::vector<Engine::PrefabRef>& Guns() const { return guns; }
  const std::vector<Engine::Color>& BulletMaterials() const { return bulletMaterials; }
  const std::vector<Engine::Gradient>& BulletTrailColors() const { return bulletTrailColors; }
  const Engine::PrefabRef& BulletPrefab() const { return bulletPrefab; }
  const Engine::PrefabRef& GunHandPrefab() const { return gunHandPrefab; }
  int BulletCount() const { return bulletCount; }
  float GunDestroyDuration() const { return Tuned(&GameConfigs::gunDestroyDuration); }
  float GunDropDuration() const { return Tuned(&GameConfigs::gunDropDuration); }
  float GunHoldDuration() const { return Tuned(&GameConfigs::gunHoldDuration); }
  const std::vector<Engine::Color>& PipeMaterials() const { return pipeMaterials; }
  float WallFireRateMin() const { return Tuned(&GameConfigs::wallFireRateMin); }
  float WallFireRangeMin() const { return Tuned(&GameConfigs::wallFireRangeMin); }
  float WallDamageMin() const { return Tuned(&GameConfigs::wallDamageMin); }
  float RoadStartPosition() const { return Tuned(&GameConfigs::roadStartPosition); }
  float RoadNextStep() const { return Tuned(&GameConfigs::roadNextStep); }
  const Engine::PrefabRef& FirstRoad() const { return firstRoad; }
  const Engine::PrefabRef& ForwardRoad() const { return forwardRoad; }
  const Engine::PrefabRef& FinishRoad() const { return finishRoad; }
  float FinishDistance() const { return Tuned(&GameConfigs::finishDistance); }
  float FinishMinDistance() const { return Tuned(&GameConfigs::finishMinDistance); }
  float FinishMaxDistance() const { return Tuned(&GameConfigs::finishMaxDistance); }
  const std::vector<float>& FinishValues() const { return finishValues; }
  float NextFinishValue() const { return Tuned(&GameConfigs::nextFinishValue); }
  int FinishWallCount() const { return finishWallCount; }
  float MoneyValue() const { return Tuned(&GameConfigs::moneyValue); }
  float MoneyDestroyDuration() const { return Tuned(&GameConfigs::moneyDestroyDuration); }
  float MoneyMovementDuration() const { return Tuned(&GameConfigs::moneyMovementDuration); }
  const CameraStep& MainStep() const { return mainStep; }
  const CameraStep& GameStep() const { return gameStep; }
  const CameraStep& FinishStep() const { return finishStep; }

  // A record nobody authored: every field at its default. Readers left without a record read
  // their tuning from it, so each default is written once, in the initialisers above.
  static const GameConfigs& Defaults();
  // `configs`, or the defaults when it is empty.
  static const GameConfigs& Or(const GameConfigs* configs) {
    return configs ? *configs : Defaults();
  }

  // The visual tier of a bullet power: the index of the first threshold the value is below, so a
  // value equal to a threshold belongs to the tier above it; at or above every threshold, the top
  // tier (the last colour). Always a valid index into bulletMaterials when it has any entry, and
  // never more than the threshold count; 0 when there are no colours at all.
  int GetBulletTier(float value) const;

 private:
  // The field as authored, or its default where a number in it is not finite.
  template <class T>
  T Tuned(T GameConfigs::*field) const {
    return FiniteOr(this->*field, Defaults().*field);
  }
};

}  // namespace GameAssets::Scripts

// The GPU copies of bent meshes: a mesh goes up when first seen and again only when its version
// changed, frames in which nothing moved upload nothing, and a copy is let go once a frame
// passes without its mesh (and uploaded afresh if the mesh comes back).

#include "engine/render/mesh_uploads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace {
using namespace Engine;

// Stands in for the GL copy and counts every upload, of copies kept or released alike.
struct CountingGpu {
  static inline int uploads = 0;
  void Upload(const MeshData& mesh) {
    ++uploads;
    empty = mesh.indices.empty();
  }
  bool Empty() const { return empty; }
  bool empty = true;
};

struct Ask {
  int owner;  // 0 or 1
  uint64_t version;
  bool emptyMesh = false;  // not built yet
};

struct UploadCase {
  std::string name;
  std::vector<std::vector<Ask>> frames;
  std::vector<int> uploads;  // per frame
  std::vector<size_t> kept;  // copies held after each frame
};

class MeshUploadsTest : public ::testing::TestWithParam<UploadCase> {};

TEST_P(MeshUploadsTest, UploadsOnlyWhatChanged) {
  const UploadCase& c = GetParam();
  ASSERT_EQ(c.frames.size(), c.uploads.size());
  ASSERT_EQ(c.frames.size(), c.kept.size());
  const MeshData mesh = MakeUnitMesh(MeshShape::Box);
  const MeshData empty;
  const Object owners[2];
  MeshUploads<CountingGpu> uploads;
  for (size_t f = 0; f < c.frames.size(); ++f) {
    CountingGpu::uploads = 0;
    uploads.BeginFrame();
    for (const Ask& ask : c.frames[f]) {
      const CountingGpu& gpu =
          uploads.Get(owners[ask.owner].Id(), ask.version, ask.emptyMesh ? empty : mesh);
      EXPECT_EQ(gpu.Empty(), ask.emptyMesh) << "frame " << f;
    }
    uploads.EndFrame();
    EXPECT_EQ(CountingGpu::uploads, c.uploads[f]) << "uploads in frame " << f;
    EXPECT_EQ(uploads.Size(), c.kept[f]) << "copies after frame " << f;
  }
}

std::vector<UploadCase> UploadCases() {
  return {
      {"still mesh uploads once", {{{0, 1}}, {{0, 1}}, {{0, 1}}}, {1, 0, 0}, {1, 1, 1}},
      {"each bend uploads again",
       {{{0, 1}}, {{0, 2}}, {{0, 2}}, {{0, 5}}},
       {1, 1, 0, 1},
       {1, 1, 1, 1}},
      {"asked twice in a frame uploads once", {{{0, 3}, {0, 3}}}, {1}, {1}},
      {"two pipes keep their own versions",
       {{{0, 1}, {1, 1}}, {{0, 1}, {1, 2}}, {{0, 2}, {1, 2}}},
       {2, 1, 1},
       {2, 2, 2}},
      {"a hidden pipe is let go and comes back fresh",
       {{{0, 1}, {1, 1}}, {{1, 1}}, {{0, 1}, {1, 1}}},
       {2, 0, 1},
       {2, 1, 2}},
      {"an unbuilt mesh is tried again",
       {{{0, 0, true}}, {{0, 0}}, {{0, 0}}},
       {1, 1, 0},
       {1, 1, 1}},
      {"a frame without pipes keeps nothing", {{{0, 1}}, {}}, {1, 0}, {1, 0}},
  };
}

std::string UploadCaseName(const ::testing::TestParamInfo<UploadCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Frames, MeshUploadsTest, ::testing::ValuesIn(UploadCases()),
                         UploadCaseName);

}  // namespace

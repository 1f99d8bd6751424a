#pragma once
// The GL copies of model shapes (engine/render/model.h): one vertex and one index buffer per
// part, every level of detail a range of the index buffer. Uploaded on a shape's first draw
// and kept by the shape's id, with all parts joined once more for the shadow pass. Each
// part's vertex array takes instance attributes, so the parts of one mesh and material in
// many objects (a level's trees) draw in one batch. A part whose material gives off light
// has a second vertex array over the same buffers without that light, for an object whose
// lamps are off. Needs a current GL context. Internal to the back ends.

#include "engine/backends/gl_mesh.h"
#include "engine/render/model.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace eng {

class GlModelMeshes {
public:
    struct Part {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLuint unlitVao = 0;  ///< the same with no light given off; 0 for a part that gives none
        size_t material = 0;
        /// Each level of detail, by MeshDetail; a level of no indices is not drawn.
        std::array<GlMesh, kMeshDetails> levels{};
        /// The levels as drawn while the object's lamps are off.
        std::array<GlMesh, kMeshDetails> unlit{};
        /// The level drawn for each MeshDetail: a level whose triangles are those of the one
        /// above (a small mesh the simplifier left as it was) draws that level's mesh, so the
        /// objects of one model near and far still share one batch.
        std::array<size_t, kMeshDetails> drawnLevel{};

        const GlMesh& level(size_t detail, bool lampsLit = true) const {
            return (lampsLit ? levels : unlit)[drawnLevel[detail]];
        }
    };

    struct Shape {
        /// The paint and the textured parts, in the shape's parts' order.
        std::vector<Part> parts;
        /// The parts of plain colour joined, each vertex in its material's colour and light
        /// (vertex attributes LitProgram::kTintAttribute and kEmissiveAttribute); no vertex
        /// array when there are none.
        Part tinted;
        /// Every part joined in one mesh, for the shadow pass, which needs no materials.
        Part whole;
    };

    /// The uploaded copy of `shape`.
    const Shape& shape(const ModelShape& shape);
    void release();

private:
    std::map<std::uint64_t, Shape> uploaded_;
};

}  // namespace eng

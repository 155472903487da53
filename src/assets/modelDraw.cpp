// Drawing a model: each group becomes a display list the first time the model is drawn (the
// driver keeps it as an indexed buffer), and groups whose box lies outside the view are skipped.
// Groups keep their order and each still binds its own material's texture; the city is drawn
// nearest group first instead, which lets the depth test reject what it hides before shading.
#include "assets/assets.h"

#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

void compileGroup(const MeshModel& model, const MeshGroup& group, float bounds[6]) {
    bounds[0] = bounds[1] = bounds[2] = FLT_MAX;
    bounds[3] = bounds[4] = bounds[5] = -FLT_MAX;
    glBegin(GL_TRIANGLES);
    for (int32_t i = 0; i < group.triangleCount; ++i) {
        const uint32_t index = group.triangleIndices[i];
        if (index >= uint32_t(model.triangleCount))
            continue;
        const MeshTriangle& triangle = model.triangles[index];
        for (int c = 0; c < 3; ++c) {
            const float* position = model.vertices[triangle.vertexIndices[c]].position;
            glNormal3fv(triangle.normals[c]);
            glTexCoord2f(triangle.s[c], triangle.t[c]);
            glVertex3fv(position);
            for (int k = 0; k < 3; ++k) {
                bounds[k] = std::min(bounds[k], position[k]);
                bounds[3 + k] = std::max(bounds[3 + k], position[k]);
            }
        }
    }
    glEnd();
}

void compileModel(MeshModel& model) {
    if (model.groupCount <= 0)
        return;
    model.displayList = glGenLists(model.groupCount);
    if (model.displayList == 0)
        return;
    model.groupBounds = new float[size_t(model.groupCount) * 6];
    for (int32_t g = 0; g < model.groupCount; ++g) {
        glNewList(model.displayList + uint32_t(g), GL_COMPILE);
        compileGroup(model, model.groups[g], model.groupBounds + g * 6);
        glEndList();
    }
}

// The six planes of the current view volume in model coordinates (a, b, c, d with a point
// inside when a x + b y + c z + d >= 0), from projection times model-view.
struct ViewVolume {
    float planes[6][4];

    ViewVolume() {
        float projection[16], modelView[16], m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += projection[k * 4 + r] * modelView[c * 4 + k];
                m[c * 4 + r] = sum;
            }
        // Row i of the combined matrix is (m[i], m[4 + i], m[8 + i], m[12 + i]).
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                float* plane = planes[axis * 2 + side];
                const float sign = side == 0 ? 1.0f : -1.0f;
                for (int k = 0; k < 4; ++k)
                    plane[k] = m[k * 4 + 3] + sign * m[k * 4 + axis];
            }
    }

    // False only when the whole box lies outside one plane.
    bool mayShow(const float* box) const {
        for (const auto& plane : planes) {
            const float x = plane[0] >= 0.0f ? box[3] : box[0];
            const float y = plane[1] >= 0.0f ? box[4] : box[1];
            const float z = plane[2] >= 0.0f ? box[5] : box[2];
            if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] < 0.0f)
                return false;
        }
        return true;
    }
};

// The eye in model coordinates: the point the model-view matrix takes to the origin.
void eyeInModel(float eye[3]) {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Solve A e = -t for the upper 3 x 3 block A (column-major) and translation t.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    eye[0] = eye[1] = eye[2] = 0.0f;
    if (std::fabs(det) < 1e-20f)
        return;
    const float inverse[9] = {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
                              (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
                              (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
    for (int r = 0; r < 3; ++r)
        eye[r] = -(inverse[r * 3] * m[12] + inverse[r * 3 + 1] * m[13] + inverse[r * 3 + 2] * m[14]);
}

// Squared distance from a point to the nearest point of a box; 0 inside it.
float squaredDistanceToBox(const float point[3], const float* box) {
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float outside = std::max({box[k] - point[k], 0.0f, point[k] - box[3 + k]});
        sum += outside * outside;
    }
    return sum;
}

void bindGroupMaterial(const MeshModel& model, int32_t g) {
    const int32_t material = model.groups[g].materialIndex;
    if (material >= 0 && material < model.materialCount && model.materials[material].texture != 0) {
        glBindTexture(GL_TEXTURE_2D, model.materials[material].texture);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

}  // namespace

void MeshModel::draw() {
    glDisable(GL_CULL_FACE);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    if (displayList == 0)
        compileModel(*this);
    if (displayList != 0) {
        const ViewVolume view;
        for (int32_t g = 0; g < groupCount; ++g) {
            if (!view.mayShow(groupBounds + g * 6))
                continue;
            bindGroupMaterial(*this, g);
            glCallList(displayList + uint32_t(g));
        }
    }
    if (texturing)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void MeshModel::drawNearestFirst(void (*beforeGroup)(const float* box, void* context), void* context) {
    glDisable(GL_CULL_FACE);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    if (displayList == 0)
        compileModel(*this);
    if (displayList != 0) {
        const ViewVolume view;
        float eye[3];
        eyeInModel(eye);
        struct Shown {
            float distance;
            int32_t group;
        };
        static std::vector<Shown> shown;
        shown.clear();
        for (int32_t g = 0; g < groupCount; ++g)
            if (view.mayShow(groupBounds + g * 6))
                shown.push_back({squaredDistanceToBox(eye, groupBounds + g * 6), g});
        // Stable: groups at the same distance (the eye inside both boxes) keep the model's order.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Shown& x, const Shown& y) { return x.distance < y.distance; });
        for (const Shown& item : shown) {
            if (beforeGroup)
                beforeGroup(groupBounds + item.group * 6, context);
            bindGroupMaterial(*this, item.group);
            glCallList(displayList + uint32_t(item.group));
        }
    }
    if (texturing)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

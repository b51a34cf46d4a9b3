/*
 * Keeps a registry of enabled cameras, converts points between world, viewport and screen, and
 * draws the scene for one camera. The conversions build on the view and projection matrices, which
 * are computed afresh from the transform and fields on each call, so nothing needs invalidating
 * after a change. Render first offers the picture to the image effects and otherwise calls
 * DrawScene directly. DrawScene binds and clears the target, sets the matrices and light, then
 * collects, sorts and draws the visible meshes; this order matters because the draws rely on the
 * state set before them.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Reflection.h"
#include "engine/render/GLInternal.h"
#include "engine/render/Graphics.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace bm {

namespace {

// Holds borrowed pointers in the order the cameras were enabled. Being a local static, the list is
// built on first use, whatever the order of static initialisation.
std::vector<Camera*>& CameraRegistry() {
    static std::vector<Camera*> all;
    return all;
}

// One mesh to draw, valid only during the DrawScene call that collected it; the pointers are
// borrowed.
struct DrawItem {
    MeshRenderer* renderer;
    Mesh* mesh;
    glm::mat4 model;
    float distance;
    bool blended;
    size_t order; // scene order, so equal items keep it
};

} // namespace

// Erases here as well as in OnDisable, so that no dangling pointer stays behind if a camera is
// destroyed while still registered. Erasing an absent entry does nothing.
Camera::~Camera() { std::erase(CameraRegistry(), this); }

void Camera::OnEnable() {
    auto& all = CameraRegistry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() { std::erase(CameraRegistry(), this); }

// Searches in order of enabling, not by depth: of two tagged cameras, disabling and re-enabling
// the first makes the other one main. Null when none is tagged.
Camera* Camera::main() {
    for (Camera* c : CameraRegistry())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.assign(CameraRegistry().begin(), CameraRegistry().end());
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
    // upper_bound finds the slot after equal depths and rotate moves the camera there. For depths
    // 1, 0, 1 the 0 rotates to the front, and the last 1 stays behind the first.
    for (auto it = out.begin(); it != out.end(); ++it) std::rotate(std::upper_bound(out.begin(), it, *it, byDepth), it, it + 1);
}

// At least 1 even when the screen or texture reports 0, so that aspect() and the divisions by
// pixel size never divide by zero.
int Camera::targetWidth() const { return std::max(targetTexture ? targetTexture->width() : Renderer::ScreenWidth(), 1); }
int Camera::targetHeight() const { return std::max(targetTexture ? targetTexture->height() : Renderer::ScreenHeight(), 1); }
// Adding 0.5 rounds to the nearest pixel: half of a 1281 pixel target is 640.5, which becomes 641.
int Camera::pixelWidth() const { return std::max(static_cast<int>(rect.z * targetWidth() + 0.5f), 1); }
int Camera::pixelHeight() const { return std::max(static_cast<int>(rect.w * targetHeight() + 0.5f), 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Built from position and rotation without the scale, so a scaled object does not stretch the
// view.
glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), t->GetPosition()) * glm::mat4_cast(t->GetRotation());
    return glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // Left-handed view space (+Z forward) to GL clip space.
    if (orthographic) {
        // orthographicSize is half the height, so size 5 on a 1280x720 viewport shows 10 units
        // vertically and about 17.8 horizontally.
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

// Takes the point back to world space on the near plane (depth -1) and on the far plane (depth 1),
// and aims from one to the other. This serves perspective and orthographic views alike. v.z is not
// used, and the ray starts on the near plane, not at the camera.
Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
    glm::mat4 inv = glm::inverse(ViewProjection());
    glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
    return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const {
    // The rect's corner is subtracted first: for a camera on the right half of a 1280 pixel
    // screen, x = 960 gives (960 - 640) / 640 = 0.5.
    float x0 = rect.x * targetWidth(), y0 = rect.y * targetHeight();
    return ViewportPointToRay({(s.x - x0) / pixelWidth(), (s.y - y0) / pixelHeight(), 0.0f});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is the depth in front of the camera, so a point level with the camera
    // would divide by zero. Behind it, w is negative and x and y come out mirrored; callers can
    // tell by the negative z returned.
    glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {rect.x * targetWidth() + v.x * pixelWidth(), rect.y * targetHeight() + v.y * pixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    Ray r = ScreenPointToRay(s);
    // The ray starts on the near plane; move along it until the view-space depth is s.z.
    glm::vec3 forward = transform()->Forward();
    // s.z measures depth along Forward(), while the ray may be slanted. With along 0.8, a start
    // depth of 0.3 and s.z 10, the distance along the ray is 9.7 / 0.8 = 12.125. A ray that does
    // not advance along Forward() gives its origin.
    float along = glm::dot(r.direction, forward);
    float startDepth = glm::dot(r.origin - transform()->GetPosition(), forward);
    return along > 0.0f ? r.GetPoint((s.z - startDepth) / along) : r.origin;
}

RectInt Camera::pixelRect() const {
    return {static_cast<int>(rect.x * targetWidth() + 0.5f), static_cast<int>(rect.y * targetHeight() + 0.5f), pixelWidth(),
            pixelHeight()};
}

void Camera::Render() {
    // True means the effects have already produced the picture, so drawing again here would
    // overwrite it.
    if (PostProcess::Render(*this)) return;
    DrawScene(targetTexture.get(), pixelRect(), projectionMatrix());
}

void Camera::DrawScene(RenderTexture* targetTex, const RectInt& viewport, const glm::mat4& projection, const ScreenGrade& grade) {
    RenderTexture::ActiveScope scope(targetTex);
    Graphics::GradeScope graded(grade);
    gl::TargetInfo target = gl::BindTarget(targetTex);
    if (!target.valid) return;
    int vx = viewport.x, vy = viewport.y, vw = viewport.width, vh = viewport.height;
    glViewport(vx, vy, vw, vh);
    if (clearFlags != CameraClearFlags::Nothing) {
        // glClear ignores the viewport and obeys the scissor box. Without it, a camera covering
        // part of the target would wipe what other cameras drew beside it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (clearFlags == CameraClearFlags::SolidColor) {
            // A clear passes through no shader, so the grade has to be applied to the colour by
            // hand to match the graded meshes.
            Color clear = grade.Apply(backgroundColor);
            glClearColor(clear.r, clear.g, clear.b, clear.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        // glClear leaves the depth buffer untouched while depth writes are off, and an earlier
        // draw may have turned them off.
        glDepthMask(GL_TRUE);
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    glm::mat4 view = worldToCameraMatrix();
    Graphics::SetViewProjection(view, projection);
    if (Light* light = Light::main()) {
        Color c = light->color * light->intensity;
        Graphics::SetLighting(light->direction(), {c.r, c.g, c.b}, {light->ambient.r, light->ambient.g, light->ambient.b});
    } else {
        // Sets black light and ambient explicitly, so values from an earlier draw do not linger
        // when there is no main light.
        Graphics::SetLighting({0, 0, 1}, glm::vec3(0.0f), glm::vec3(0.0f));
    }

    // Shared by all cameras, so DrawScene must not be entered again while it runs, nor from two
    // threads at once.
    static std::vector<DrawItem> items; // reused: no allocation once it has grown
    items.clear();
    glm::vec3 eye = transform()->GetPosition();
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (!r->material || !r->material->shader() || !LayerMask::Contains(cullingMask, r->layer())) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        glm::mat4 model = r->transform()->LocalToWorldMatrix();
        // The first pass alone decides whether the whole item is sorted as blended.
        bool blended = r->material->passCount() > 0 && r->material->shader()->pass(0).state.blend;
        // Distance is measured to the object's origin (the translation column of `model`), not to
        // its nearest surface.
        items.push_back({r, filter->mesh.get(), model, glm::length(glm::vec3(model[3]) - eye), blended, items.size()});
    }
    // Opaque first in scene order, then blended ones from far to near (std::sort with the scene
    // order as the last key: stable without std::stable_sort's buffer).
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.blended != b.blended) return !a.blended;
        if (a.blended && a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    for (const DrawItem& item : items) {
        const Material& m = *item.renderer->material;
        for (int p = 0; p < m.passCount(); ++p) {
            const std::string& when = m.shader()->pass(p).state.when;
            // `when` names a material value that switches the pass on: 0 or less skips it, and
            // written this way the test skips NaN too. An empty name means the pass is drawn
            // unconditionally.
            if (!when.empty() && !(m.GetFloat(when) > 0.0f)) continue;
            Graphics::DrawMeshNow(*item.mesh, item.model, m, p);
        }
    }
    // Leaves a known state for whatever draws next. Depth writes in particular must be back on, or
    // a later depth clear would have no effect.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

BM_REGISTER_ENUM(CameraClearFlags, {{"SolidColor", CameraClearFlags::SolidColor},
                                    {"Depth", CameraClearFlags::Depth},
                                    {"Nothing", CameraClearFlags::Nothing}});

BM_REGISTER_COMPONENT(Camera, Behaviour) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("depth", &Camera::depth);
    t.Field("rect", &Camera::rect);
    t.Field("targetTexture", &Camera::targetTexture);
}

} // namespace bm

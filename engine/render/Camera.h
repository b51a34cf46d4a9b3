#pragma once
// Camera: renders the scene's mesh renderers as seen from its transform, looking along
// Forward() with Up() up (perspective, or orthographic when asked), into its target texture
// or onto the screen.
//
//   scene file: { "type": "Camera", "fieldOfView": 50, "backgroundColor": [0.1, 0.1, 0.12, 1],
//                 "cullingMask": -1, "depth": 0 }
//   Ray r = Camera::main()->ScreenPointToRay(Input::mousePosition());
//
// Screen and viewport coordinates have their origin at the bottom-left; screen points are
// pixels of the camera's target (its target texture, else the screen), viewport points run
// 0..1 over the camera's rect. The main camera is the first enabled camera whose object is
// tagged "MainCamera". The renderer draws every enabled camera each frame, by ascending depth.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenGrade.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace bm {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    ~Camera() override;

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask = -1; // layers drawn (bit i = layer i, see LayerMask)
    float depth = 0.0f;   // lower depths render first
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f}; // viewport on the target: x, y, width, height in 0..1
    std::shared_ptr<RenderTexture> targetTexture; // null: the screen

    // Size of the target in pixels and of the camera's viewport on it.
    int targetWidth() const;
    int targetHeight() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    // projectionMatrix() * worldToCameraMatrix(): world space to clip space.
    glm::mat4 ViewProjection() const;

    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;
    // x, y in screen pixels; z the distance in front of the camera in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

    // Renders now into the target (used by the renderer each frame, and for one-off captures).
    // With image effects enabled on the camera's object (engine/render/PostProcess.h) the
    // scene is graded as it is drawn, or drawn into a temporary target and reaches this one
    // through the effects.
    void Render();
    // Draws the scene as this camera sees it into `target` (null: the screen) over the pixel
    // rectangle `viewport`, with `projection` in place of projectionMatrix() (a jittered one),
    // the clear colour and every shader that reads the grade (Include/Grade.glsl) graded by
    // `grade`.
    void DrawScene(RenderTexture* target, const RectInt& viewport, const glm::mat4& projection, const ScreenGrade& grade = {});
    // The viewport on the target in pixels.
    RectInt pixelRect() const;

    void OnEnable() override;
    void OnDisable() override;

    static Camera* main();
    // Enabled cameras on active objects, ordered by depth (stable).
    static std::vector<Camera*> allCameras();
    // The same into `out` (cleared first), which keeps its storage from call to call.
    static void GetAllCameras(std::vector<Camera*>& out);
};

} // namespace bm

#pragma once
// RenderTexture: a texture that passes draw into (a colour texture plus an optional depth
// buffer in a framebuffer object).
//
//   auto rt = std::make_shared<RenderTexture>(RenderTextureDescriptor{.width = 512, .height = 512, .depthBits = 24});
//   rt->Create();                                    // optional: any use creates it
//   Graphics::Blit(source, rt.get(), material, 0);
//   if (!rt->IsCreated()) { rt->Create(); ...rebuild its contents... }
//
// GPU contents can be lost (the platform drops them, e.g. when the application is
// suspended, or the GL context is made anew); IsCreated() then reads false until it is created again, and the contents
// after re-creation are undefined. MarkLost() simulates this for tests.
//
// The active target: SetActive(rt) makes draws and Texture2D::ReadPixels use `rt`;
// null means the screen. Graphics::Blit leaves its destination active. An ActiveScope
// restores the target that was active before it:
//
//   { RenderTexture::ActiveScope scope(rt.get()); Graphics::Clear(false, true, c); }
//   { RenderTexture::ActiveScope keep; Graphics::Blit(src, dst, material, 0); }
//
// Temporary pool: GetTemporary hands out a free pooled target of the same size, depth and
// format if there is one (else makes one); ReleaseTemporary gives it back. Pooled targets
// unused for a few frames are freed by the renderer. A target handed out has undefined
// contents and default sampling (bilinear, clamp).
//
// With `depthTexture` set, the depth buffer is a texture that shaders can sample (through
// depthTexture(): point sampling, values 0..1 as the depth test saw them); image effects read
// the scene's depth this way.
//
// Defaults: bilinear filtering, clamp wrapping, no depth buffer. Main thread only.

#include "engine/render/Texture.h"

#include <memory>

namespace bm {

class RenderTextureDepthView;

enum class RenderTextureFormat {
    ARGB32,    // 8 bits per channel
    ARGBHalf,  // 16-bit float per channel
    ARGBFloat, // 32-bit float per channel
    Default = ARGB32,
};

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    int depthBits = 0; // 0, 16 or 24 (anything above 16 gives 24)
    bool depthTexture = false; // the depth buffer can be sampled (needs depthBits)
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;
};

class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc);
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int depth() const { return depthBits_; }
    bool hasDepthTexture() const { return depthTexture_; }
    RenderTextureFormat format() const { return format_; }
    RenderTextureDescriptor descriptor() const;

    // Creates the GPU objects if they do not exist. False (and an error logged) if the GPU refuses.
    bool Create();
    bool IsCreated() const;
    // Frees the GPU objects; the next use creates them again.
    void Release();
    // Changes the size; releases the GPU objects if it differs.
    void Resize(int width, int height);
    // Test hook: drops the GPU objects as a lost device would, so IsCreated() reads false.
    void MarkLost();

    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // Makes `target` active (null: the screen) and, when it goes out of scope, makes the
    // target that was active before active again (the screen, if that target is gone by
    // then). Without a target it changes nothing at first and only restores (around calls
    // that leave another target active). Scopes live on the stack and nest.
    class ActiveScope {
    public:
        ActiveScope();
        explicit ActiveScope(RenderTexture* target);
        ~ActiveScope();
        ActiveScope(const ActiveScope&) = delete;
        ActiveScope& operator=(const ActiveScope&) = delete;

    private:
        friend class RenderTexture;
        // A target being destroyed: scopes that would restore it restore the screen.
        static void Forget(const RenderTexture* target);

        RenderTexture* previous_;
        ActiveScope* outer_;
    };

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& desc);
    // Gives a temporary back to the pool. Logs an error for a target not taken from it.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& target);
    // Frees pooled targets that have been free for more than `maxIdleFrames` calls of this (once per frame).
    static void ReleaseIdleTemporaries(int maxIdleFrames);
    // Frees every free pooled target (shut-down, tests).
    static void ClearTemporaryPool();
    // Number of pooled targets, in use or free.
    static int TemporaryPoolSize();
    static int TemporariesInUse();

    unsigned BindableHandle() override;
    // The depth buffer as a texture to bind to a material (targets made with depthTexture);
    // it stays valid as long as the target lives and samples white once the target is gone.
    const std::shared_ptr<Texture>& depthTexture();
    // The framebuffer object, creating the target if needed (0 if that fails).
    unsigned Framebuffer();

private:
    friend class RenderTextureDepthView;
    unsigned DepthHandle();

    RenderTextureFormat format_;
    int depthBits_;
    bool depthTexture_;
    std::shared_ptr<Texture> depthView_;
    unsigned fbo_ = 0;
    unsigned depthTex_ = 0;
    unsigned color_ = 0;
    unsigned depthBuffer_ = 0;
    unsigned generation_ = 0;
};

} // namespace bm

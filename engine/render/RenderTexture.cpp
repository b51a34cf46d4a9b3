/*
 * Manages off-screen render targets: their GL objects, which of them is being drawn into, and a
 * pool of reusable temporaries. GL objects are made lazily, as Framebuffer, BindableHandle and
 * DepthHandle call Create when needed, and their names count only while the stored generation
 * matches the current context. The active target and the chain of ActiveScopes are raw pointers in
 * file-level state, so the destructor has to remove itself from both. The pool holds shared
 * references and finds a free target by comparing normalised sizes and formats.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GLInternal.h"

#include <algorithm>
#include <vector>

namespace bm {

namespace {

RenderTexture* activeTarget = nullptr;
// The innermost live ActiveScope; each links to the one around it.
RenderTexture::ActiveScope* innermostScope = nullptr;

// The pool's own reference keeps a target alive between uses. idleFrames counts calls of
// ReleaseIdleTemporaries since it was given back.
struct PoolEntry {
    std::shared_ptr<RenderTexture> target;
    bool inUse = false;
    int idleFrames = 0;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

// Rounds up to a depth the GL formats below offer: 0 or less gives 0, 12 gives 16, and 17 or 32
// gives 24.
int NormalDepth(int bits) { return bits <= 0 ? 0 : bits <= 16 ? 16 : 24; }

} // namespace

// The depth buffer of a target, as a texture a material can bind.
class RenderTextureDepthView final : public Texture {
public:
    // Holds a raw pointer to the owner, since the owner holds the view by shared_ptr and a shared
    // pointer back would form a cycle. A material may keep the view longer, which is why Forget
    // exists.
    explicit RenderTextureDepthView(RenderTexture* owner)
        : Texture(owner->width(), owner->height(), FilterMode::Point, TextureWrapMode::Clamp), owner_(owner) {}
    void Forget() { owner_ = nullptr; }
    // Keeps the reported size in step when the owner is resized; the handle needs no update
    // because it is asked for at each bind.
    void Follow(int width, int height) {
        width_ = width;
        height_ = height;
    }
    unsigned BindableHandle() override { return owner_ ? owner_->DepthHandle() : 0; }

private:
    RenderTexture* owner_;
};

namespace {

} // namespace

namespace gl {

ScreenFramebuffer& Screen() {
    static ScreenFramebuffer screen;
    return screen;
}

// Null selects the screen as last recorded in Screen(). If the target has no usable framebuffer,
// info.valid is false and the current GL binding is left as it was.
TargetInfo BindTarget(RenderTexture* target) {
    TargetInfo info;
    if (target) {
        info.fbo = target->Framebuffer();
        info.width = target->width();
        info.height = target->height();
        info.isFloat = target->format() != RenderTextureFormat::ARGB32;
        info.valid = info.fbo != 0;
    } else {
        const ScreenFramebuffer& s = Screen();
        info.fbo = s.fbo;
        info.width = s.width;
        info.height = s.height;
        info.valid = s.available;
    }
    if (info.valid) glBindFramebuffer(GL_FRAMEBUFFER, info.fbo);
    return info;
}

} // namespace gl

// depthTexture_ reads depthBits_, so depthBits_ must stay declared before it in the class. Asking
// for a depth texture with 0 bits gives a target without one.
RenderTexture::RenderTexture(const RenderTextureDescriptor& d)
    : Texture(std::max(d.width, 1), std::max(d.height, 1), d.filterMode, d.wrapMode),
      format_(d.format),
      depthBits_(NormalDepth(d.depthBits)),
      depthTexture_(d.depthTexture && depthBits_ > 0) {}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{.width = width, .height = height, .depthBits = depthBits, .format = format}) {}

// Clears the raw pointers to this target before its GL objects go, so that no scope restores a
// dead target and a surviving depth view gives handle 0.
RenderTexture::~RenderTexture() {
    if (activeTarget == this) activeTarget = nullptr;
    ActiveScope::Forget(this);
    if (depthView_) static_cast<RenderTextureDepthView&>(*depthView_).Forget();
    Release();
}

RenderTextureDescriptor RenderTexture::descriptor() const {
    return {.width = width_,
            .height = height_,
            .depthBits = depthBits_,
            .depthTexture = depthTexture_,
            .format = format_,
            .wrapMode = wrap_,
            .filterMode = filter_};
}

// After a new context has begun, the old names may be nonzero yet mean nothing, so the generation
// must match too.
bool RenderTexture::IsCreated() const { return fbo_ != 0 && generation_ == gl::ContextGeneration(); }

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    // Must run before generation_ is updated. With the old generation still stored, Release just
    // zeroes stale names; otherwise it would delete objects of the new context that happen to have
    // the same names.
    Release();
    generation_ = gl::ContextGeneration();
    // Create can run in the middle of a pass, for instance when a material binds this target, so
    // the framebuffer bound by the caller is put back below.
    GLint prevFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);

    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    switch (format_) {
    case RenderTextureFormat::ARGB32:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        break;
    case RenderTextureFormat::ARGBHalf:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width_, height_, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        break;
    case RenderTextureFormat::ARGBFloat:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width_, height_, 0, GL_RGBA, GL_FLOAT, nullptr);
        break;
    }
    ApplySampling();
    samplingDirty_ = false;

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depthTexture_) {
        glGenTextures(1, &depthTex_);
        glBindTexture(GL_TEXTURE_2D, depthTex_);
        if (depthBits_ == 16) glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width_, height_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        else glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // A depth texture read without comparison cannot be filtered linearly in OpenGL ES 3.0,
        // and the default minifying filter expects mipmaps; either would leave the texture
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    } else if (depthBits_ > 0) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // The 24-bit renderbuffer also carries 8 bits of stencil, so it needs the combined
        // attachment point. The 16-bit one and the depth textures above have no stencil.
        glRenderbufferStorage(GL_RENDERBUFFER, depthBits_ == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthBits_ == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT,
                                  GL_RENDERBUFFER, depthBuffer_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the status is examined, so that the failure path leaves the caller's binding
    // intact as well.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture {} x {} (format {}, depth {}) cannot be created: framebuffer status 0x{:04x}", width_,
                   height_, static_cast<int>(format_), depthBits_, status);
        Release();
        return false;
    }
    return gl::CheckError("RenderTexture::Create");
}

// Deletes the objects only in the context that made them, but zeroes the names in either case.
// Calling it twice is harmless because the names are then 0.
void RenderTexture::Release() {
    if (generation_ == gl::ContextGeneration()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteTextures(1, &color_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
        if (depthTex_) glDeleteTextures(1, &depthTex_);
    }
    fbo_ = color_ = depthBuffer_ = depthTex_ = 0;
}

// A size below 1 becomes 1, and an unchanged size keeps the contents. Otherwise the storage is
// dropped and made at the new size on next use.
void RenderTexture::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
    if (depthView_) static_cast<RenderTextureDepthView&>(*depthView_).Follow(width, height);
}

void RenderTexture::MarkLost() { Release(); }

unsigned RenderTexture::BindableHandle() {
    if (!IsCreated() && !Create()) return 0;
    // Sampling changes are applied here, at bind time, because they need the texture bound in GL.
    // Create applies them itself and clears the flag.
    if (samplingDirty_) {
        glBindTexture(GL_TEXTURE_2D, color_);
        ApplySampling();
        samplingDirty_ = false;
    }
    return color_;
}

unsigned RenderTexture::DepthHandle() {
    if (!depthTexture_ || (!IsCreated() && !Create())) return 0;
    return depthTex_;
}

// Makes the view on first request and then returns the same one, so materials can keep it across
// Release and Resize.
const std::shared_ptr<Texture>& RenderTexture::depthTexture() {
    if (!depthView_) depthView_ = std::make_shared<RenderTextureDepthView>(this);
    return depthView_;
}

unsigned RenderTexture::Framebuffer() {
    if (!IsCreated()) Create();
    return IsCreated() ? fbo_ : 0;
}

RenderTexture* RenderTexture::active() { return activeTarget; }

void RenderTexture::SetActive(RenderTexture* target) {
    activeTarget = target;
    gl::BindTarget(target);
}

RenderTexture::ActiveScope::ActiveScope() : previous_(activeTarget), outer_(innermostScope) { innermostScope = this; }

// Delegates first so that previous_ is recorded before SetActive overwrites activeTarget.
RenderTexture::ActiveScope::ActiveScope(RenderTexture* target) : ActiveScope() { SetActive(target); }

// Unlinks itself by restoring the outer scope, which is right only if scopes end in reverse order
// of their creation.
RenderTexture::ActiveScope::~ActiveScope() {
    innermostScope = outer_;
    SetActive(previous_);
}

void RenderTexture::ActiveScope::Forget(const RenderTexture* target) {
    for (ActiveScope* s = innermostScope; s; s = s->outer_)
        if (s->previous_ == target) s->previous_ = nullptr;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    return GetTemporary({.width = width, .height = height, .depthBits = depthBits, .format = format});
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& desc) {
    // Normalised as in the constructor; without this, a request for 32 bits would never match a
    // pooled 24-bit target and the pool would grow.
    int w = std::max(desc.width, 1), h = std::max(desc.height, 1), d = NormalDepth(desc.depthBits);
    bool depthTex = desc.depthTexture && d > 0;
    for (PoolEntry& e : Pool()) {
        RenderTexture& t = *e.target;
        if (!e.inUse && t.width_ == w && t.height_ == h && t.depthBits_ == d && t.depthTexture_ == depthTex &&
            t.format_ == desc.format) {
            e.inUse = true;
            e.idleFrames = 0;
            // Sampling is not part of the match, so a reused target may still have the last user's
            // settings.
            t.SetFilterMode(desc.filterMode);
            t.SetWrapMode(desc.wrapMode);
            return e.target;
        }
    }
    auto target = std::make_shared<RenderTexture>(desc);
    Pool().push_back({target, true, 0});
    return target;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& target) {
    if (!target) return;
    for (PoolEntry& e : Pool()) {
        if (e.target != target) continue;
        // A second release is logged but changes nothing beyond restarting the idle count.
        if (!e.inUse) Log::Error("RenderTexture::ReleaseTemporary: target {} x {} released twice", target->width_, target->height_);
        e.inUse = false;
        e.idleFrames = 0;
        return;
    }
    Log::Error("RenderTexture::ReleaseTemporary: target {} x {} is not a temporary", target->width_, target->height_);
}

void RenderTexture::ReleaseIdleTemporaries(int maxIdleFrames) {
    auto& pool = Pool();
    for (PoolEntry& e : pool)
        if (!e.inUse) ++e.idleFrames;
    std::erase_if(pool, [&](const PoolEntry& e) {
        // A count of 1 means that the pool holds the last reference. With maxIdleFrames 15, a
        // target given back goes at the 16th call, or later if someone still holds it.
        return !e.inUse && e.idleFrames > maxIdleFrames && e.target.use_count() == 1;
    });
}

// Targets in use stay listed, so a later ReleaseTemporary still recognises them.
void RenderTexture::ClearTemporaryPool() {
    std::erase_if(Pool(), [](const PoolEntry& e) { return !e.inUse; });
}

int RenderTexture::TemporaryPoolSize() { return static_cast<int>(Pool().size()); }

int RenderTexture::TemporariesInUse() {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [](const PoolEntry& e) { return e.inUse; }));
}

} // namespace bm

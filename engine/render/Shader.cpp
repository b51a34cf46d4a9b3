/*
 * Turns a shader's text into linked GL programs. Find resolves a name to a file and hands its text
 * to FromSource, where a Parser splits it into common text, passes and property defaults;
 * BuildPass then compiles and links each pass with the variants its text asks for. Only a shader
 * that built completely enters the cache, which shares ownership with its users. The search folder
 * has to be set before Find can load anything, and the GL context has to be current while programs
 * are built or deleted. Errors travel up as Status values, and Find logs them.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/render/GLInternal.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace bm {

namespace {

// A function-local static is built on the first call, so use during static initialisation
// elsewhere is fine too.
std::string& SearchDir() {
    static std::string dir;
    return dir;
}

std::map<std::string, std::shared_ptr<Shader>>& ShaderCache() {
    static std::map<std::string, std::shared_ptr<Shader>> cache;
    return cache;
}

Result<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error("cannot open " + path);
    std::ostringstream text;
    // For an empty file this insertion sets the stream's failbit, yet str() still returns an empty
    // string, so an empty file is not an error here.
    text << in.rdbuf();
    return text.str();
}

std::string Trim(const std::string& s) {
    // "\r" is in the set because ReadText opens files in binary mode: a line ending in CRLF still
    // carries it after getline.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// One pass as text, before compilation. `stage` selects which of the three strings Append extends.
struct PassSource {
    std::string name;
    PassState state;
    std::string shared, vertex, fragment;
    int stage = 0; // 0 shared, 1 vertex, 2 fragment
};

bool ParseFactor(const std::string& w, BlendFactor& f) {
    static const std::map<std::string, BlendFactor> names = {
        {"One", BlendFactor::One},           {"Zero", BlendFactor::Zero},
        {"SrcAlpha", BlendFactor::SrcAlpha}, {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
        {"DstAlpha", BlendFactor::DstAlpha}, {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
        {"SrcColor", BlendFactor::SrcColor}, {"DstColor", BlendFactor::DstColor}};
    auto it = names.find(w);
    // `f` keeps its value when the word is unknown.
    if (it == names.end()) return false;
    f = it->second;
    return true;
}

// Collects the result of one shader across its includes. Parse calls itself on the same object, so
// an included file may add common text, defaults or whole passes, and its text lands in whichever
// pass and stage is open at that point.
class Parser {
public:
    std::string common;
    std::vector<PassSource> passes;
    std::vector<Shader::PropertyDefault> defaults;

    Status Parse(const std::string& text, const std::string& where, int depth) {
        // The shader itself has depth 0, so includes may nest eight deep. The limit is also what
        // ends a file that includes itself.
        if (depth > 8) return Status::Error(where + ": includes nested too deeply");
        std::istringstream in(text);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::string t = Trim(line);
            std::string at = fmt::format("{}:{}", where, lineNo);
            // This is a prefix test on the trimmed line, so #include"x" without a space works as
            // well.
            if (t.rfind("#include", 0) == 0) {
                size_t q1 = t.find('"'), q2 = t.rfind('"');
                if (q1 == std::string::npos || q2 <= q1) return Status::Error(at + ": #include needs a \"path\"");
                std::string path = t.substr(q1 + 1, q2 - q1 - 1);
                if (!Paths::IsSafeRelative(path)) return Status::Error(at + ": include path \"" + path + "\" leaves the shader folder");
                // The path is taken from the shader folder, not from the folder of the including
                // file.
                Result<std::string> inc = ReadText(Shader::SearchPath() + "/" + path);
                if (!inc) return Status::Error(at + ": cannot read include \"" + path + "\": " + inc.message());
                if (Status s = Parse(*inc, path, depth + 1); !s) return s;
                continue;
            }
            std::vector<std::string> w = Words(t);
            // Only the words tested below are consumed. Other lines starting with '#', such as
            // #define or #if, go through Append to the GLSL compiler; conditions are not evaluated
            // here, so a directive between #if and #endif takes effect regardless.
            const std::string head = w.empty() ? "" : w[0];
            if (head == "#property") {
                Shader::PropertyDefault d;
                if (w.size() == 3 || w.size() == 6) {
                    d.name = w[1];
                    for (size_t i = 2; i < w.size(); ++i) {
                        char* end = nullptr;
                        d.values.push_back(std::strtof(w[i].c_str(), &end));
                        // A word that is not entirely a number empties the list, which leaves it
                        // shorter than the word count and fails the check below: "1 x 1 1" ends
                        // with 2 values instead of 4.
                        if (!end || *end != '\0') d.values.clear();
                    }
                }
                // The empty test catches a line with just a name, where 0 values would equal 2 -
                // 2. With no name the subtraction wraps to a huge number and differs too.
                if (d.values.size() != w.size() - 2 || d.values.empty())
                    return Status::Error(at + ": #property needs a name and 1 or 4 numbers");
                defaults.push_back(std::move(d));
                continue;
            }
            if (head == "#pass") {
                passes.push_back({});
                // The size already counts the new pass, so an unnamed first pass becomes "Pass0".
                passes.back().name = w.size() > 1 ? w[1] : fmt::format("Pass{}", passes.size() - 1);
                continue;
            }
            if (head == "#blend" || head == "#cull" || head == "#zwrite" || head == "#ztest" || head == "#when" ||
                head == "#vertex" || head == "#fragment") {
                // Directive works on passes.back(), which needs at least one pass.
                if (passes.empty()) return Status::Error(at + ": " + head + " before the first #pass");
                if (Status s = Directive(passes.back(), w, at); !s) return s;
                continue;
            }
            // The untrimmed line is kept. Consumed directives leave no blank line behind, so line
            // numbers in a compiler log refer to the assembled source, not to the shader file.
            Append(line);
        }
        return Status::Ok();
    }

private:
    void Append(const std::string& line) {
        if (passes.empty()) {
            common += line + "\n";
            return;
        }
        // The stage holds until the next #vertex, #fragment or #pass; returning to #vertex later
        // extends the same vertex text.
        PassSource& p = passes.back();
        (p.stage == 0 ? p.shared : p.stage == 1 ? p.vertex : p.fragment) += line + "\n";
    }

    // Changes the open pass only. State directives may stand anywhere in the pass, also after
    // #vertex, and a repeated one overrides the earlier.
    static Status Directive(PassSource& p, const std::vector<std::string>& w, const std::string& at) {
        const std::string& head = w[0];
        auto bad = [&] { return Status::Error(at + ": bad " + head + " directive"); };
        if (head == "#vertex") p.stage = 1;
        else if (head == "#fragment") p.stage = 2;
        else if (head == "#blend") {
            if (w.size() == 2 && w[1] == "off") p.state.blend = false;
            else if (w.size() == 3 && ParseFactor(w[1], p.state.srcFactor) && ParseFactor(w[2], p.state.dstFactor)) p.state.blend = true;
            else return bad();
        } else if (head == "#cull") {
            if (w.size() != 2) return bad();
            if (w[1] == "back") p.state.cull = CullMode::Back;
            else if (w[1] == "front") p.state.cull = CullMode::Front;
            else if (w[1] == "off") p.state.cull = CullMode::Off;
            else return bad();
        } else if (head == "#zwrite") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return bad();
            p.state.zWrite = w[1] == "on";
        } else if (head == "#ztest") {
            static const std::map<std::string, CompareFunction> names = {
                {"less", CompareFunction::Less},       {"lequal", CompareFunction::LessEqual},
                {"equal", CompareFunction::Equal},     {"greater", CompareFunction::Greater},
                {"gequal", CompareFunction::GreaterEqual}, {"always", CompareFunction::Always}};
            if (w.size() != 2 || !names.count(w[1])) return bad();
            p.state.zTest = names.at(w[1]);
        } else if (head == "#when") {
            if (w.size() != 2) return bad();
            p.state.when = w[1];
        }
        return Status::Ok();
    }
};

// The caller owns the returned shader object; on failure it is already deleted.
Result<unsigned> CompileStage(GLenum stage, const std::string& source, const std::string& what) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one character is reserved, since the driver may report a log length of 0.
        std::string log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        // c_str() ends the message at the terminator GL writes, which the string would otherwise
        // carry along.
        return Status::Error(fmt::format("{} ({} stage) does not compile: {}", what,
                                         stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str()));
    }
    return s;
}

UniformType ToUniformType(GLenum t) {
    switch (t) {
    case GL_FLOAT: return UniformType::Float;
    case GL_INT: return UniformType::Int;
    // GL sets bool uniforms through the integer calls, so they share the Int type.
    case GL_BOOL: return UniformType::Int;
    case GL_FLOAT_VEC2: return UniformType::Vec2;
    case GL_FLOAT_VEC3: return UniformType::Vec3;
    case GL_FLOAT_VEC4: return UniformType::Vec4;
    case GL_FLOAT_MAT3: return UniformType::Mat3;
    case GL_FLOAT_MAT4: return UniformType::Mat4;
    case GL_SAMPLER_2D: return UniformType::Sampler2D;
    default: return UniformType::Other;
    }
}

// `pass` is written only after a successful link, so a failed build leaves it without a program to
// delete.
Status BuildProgram(ShaderPass& pass, const std::string& common, const PassSource& src, const std::string& what,
                    const char* defines) {
    // GLSL ES requires #version ahead of everything else, so defines and shader text come after
    // it. Common text precedes the pass's shared text, and that the stage's own, so later parts
    // can use earlier declarations.
    const std::string prefix = std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") + defines;
    if (src.vertex.empty() || src.fragment.empty()) return Status::Error(what + " needs both a #vertex and a #fragment part");
    Result<unsigned> vs = CompileStage(GL_VERTEX_SHADER, prefix + "#define VERTEX\n" + common + src.shared + src.vertex, what);
    if (!vs) return vs.status();
    Result<unsigned> fs = CompileStage(GL_FRAGMENT_SHADER, prefix + "#define FRAGMENT\n" + common + src.shared + src.fragment, what);
    if (!fs) {
        glDeleteShader(*vs);
        return fs.status();
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram. The
    // same slots 0 to 3 apply to each program built here.
    glBindAttribLocation(program, 0, "bm_Position");
    glBindAttribLocation(program, 1, "bm_Normal");
    glBindAttribLocation(program, 2, "bm_TexCoord");
    glBindAttribLocation(program, 3, "bm_Color");
    glLinkProgram(program);
    // While attached, the stages are only marked for deletion; GL frees them with the program.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(program, len, nullptr, log.data());
        glDeleteProgram(program);
        return Status::Error(what + " does not link: " + log.c_str());
    }
    pass.program = program;
    pass.name = src.name;
    pass.state = src.state;

    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so it must be bound before sampler units are
    // assigned.
    glUseProgram(program);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char nameBuf[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof nameBuf, &len, &size, &type, nameBuf);
        ShaderUniform u;
        u.name.assign(nameBuf, static_cast<size_t>(len));
        // GL reports an array as "bm_Grade[0]"; cutting at the bracket lets FindUniform match
        // "bm_Grade". The location below is still asked for with the full reported name.
        if (auto b = u.name.find('['); b != std::string::npos) u.name.resize(b);
        u.location = glGetUniformLocation(program, nameBuf);
        u.type = ToUniformType(type);
        if (u.type == UniformType::Sampler2D) {
            // Units follow the order in which GL lists the samplers, starting at 0. The assignment
            // is stored in the program, so it holds for later draws.
            u.textureUnit = unit++;
            glUniform1i(u.location, u.textureUnit);
        }
        pass.uniforms.push_back(std::move(u));
    }
    glUseProgram(0);
    gl::CheckError("Shader::BuildPass");
    return Status::Ok();
}

// Zeroing the handle makes a second call harmless. Variants that were not built are null and
// skipped.
void DeletePrograms(ShaderPass& pass) {
    for (ShaderPass* v : {&pass, pass.graded.get(), pass.flat.get(), pass.gradedFlat.get()})
        if (v && v->program) {
            glDeleteProgram(v->program);
            v->program = 0;
        }
}

// The pass, and the variants its text asks for.
Status BuildPass(ShaderPass& pass, const std::string& common, const PassSource& src, const std::string& what) {
    if (Status s = BuildProgram(pass, common, src, what, ""); !s) return s;
    const std::string text = common + src.shared + src.vertex + src.fragment;
    // This is a plain text search: a mention in a GLSL comment counts, and one in the common text
    // builds the variant for every pass of the shader.
    const bool graded = text.find("bm_Graded") != std::string::npos, flat = text.find("BM_FLAT") != std::string::npos;
    struct VariantBuild {
        bool wanted;
        // Refers to the member of `pass` itself, so filling an entry fills the pass. A pass with
        // both markers ends up with four programs.
        std::unique_ptr<ShaderPass>& into;
        const char* defines;
        const char* what;
    } variants[] = {
        {graded, pass.graded, "#define BM_GRADE\n", " with the grade"},
        {flat, pass.flat, "#define BM_FLAT\n", " for flat faces"},
        {graded && flat, pass.gradedFlat, "#define BM_GRADE\n#define BM_FLAT\n", " with the grade for flat faces"},
    };
    for (VariantBuild& v : variants) {
        if (!v.wanted) continue;
        v.into = std::make_unique<ShaderPass>();
        if (Status s = BuildProgram(*v.into, common, src, what + v.what, v.defines); !s) {
            // ShaderPass does not delete its GL programs when destroyed, so those built before the
            // failure are released here. The failed variant still has program 0.
            DeletePrograms(pass);
            return s;
        }
    }
    return Status::Ok();
}

} // namespace

// The pointer refers into `uniforms` and lasts as long as that vector stays unchanged.
const ShaderUniform* ShaderPass::FindUniform(std::string_view uniformName) const {
    for (const ShaderUniform& u : uniforms)
        if (u.name == uniformName) return &u;
    return nullptr;
}

Shader::~Shader() {
    // Program numbers from a lost context may name other objects in a new one, so they must not be
    // deleted there.
    if (IsLost()) return;
    for (ShaderPass& p : passes_) DeletePrograms(p);
}

bool Shader::IsLost() const { return generation_ != gl::ContextGeneration(); }

// Shaders already cached stay as they are; a new folder affects only later loads until ClearCache
// is called.
void Shader::SetSearchPath(std::string dir) { SearchDir() = std::move(dir); }
const std::string& Shader::SearchPath() { return SearchDir(); }
void Shader::ClearCache() { ShaderCache().clear(); }

int Shader::FindPass(const std::string& passName) const {
    for (size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == passName) return static_cast<int>(i);
    return -1;
}

Result<std::shared_ptr<Shader>> Shader::FromSource(const std::string& name, const std::string& source) {
    Parser parser;
    if (Status s = parser.Parse(source, name, 0); !s) return s;
    if (parser.passes.empty()) return Status::Error("shader \"" + name + "\" has no #pass");
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Shader> shader(new Shader());
    shader->name_ = name;
    // Set before any pass is built: if a later pass fails, the destructor compares this generation
    // and deletes the programs of the earlier ones.
    shader->generation_ = gl::ContextGeneration();
    shader->defaults_ = std::move(parser.defaults);
    for (size_t i = 0; i < parser.passes.size(); ++i) {
        ShaderPass pass;
        std::string what = fmt::format("shader \"{}\" pass {} ({})", name, i, parser.passes[i].name);
        if (Status s = BuildPass(pass, parser.common, parser.passes[i], what); !s) return s;
        shader->passes_.push_back(std::move(pass));
    }
    return shader;
}

// Failures are not cached, so asking again for a broken shader reads, builds and logs it again,
// and succeeds once the file is repaired.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto it = ShaderCache().find(name);
    if (it != ShaderCache().end()) return it->second;
    if (!Paths::IsSafeRelative(name)) {
        Log::Error("Shader \"{}\": not a valid shader name", name);
        return nullptr;
    }
    if (SearchDir().empty()) {
        Log::Error("Shader \"{}\": no shader folder set (the renderer is not initialised)", name);
        return nullptr;
    }
    // With the folder "assets/shaders", the name "Hidden/ClearShader" gives
    // "assets/shaders/Hidden/ClearShader.shader".
    std::string file = SearchDir() + "/" + name + ".shader";
    Result<std::string> text = ReadText(file);
    if (!text) {
        Log::Error("Shader \"{}\" not found: {}", name, text.message());
        return nullptr;
    }
    Result<std::shared_ptr<Shader>> shader = FromSource(name, *text);
    if (!shader) {
        Log::Error("Shader \"{}\" ({}): {}", name, file, shader.message());
        return nullptr;
    }
    ShaderCache()[name] = *shader;
    return *shader;
}

} // namespace bm

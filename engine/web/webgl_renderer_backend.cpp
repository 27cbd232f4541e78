#include "engine/web/webgl_renderer_backend.h"

#include <emscripten/html5_webgl.h>

#include <cstddef>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// Pixels in, clip space out: the list counts y down from the top, GL up
// from the bottom.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_screen;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

constexpr GLuint kPosition = 0;
constexpr GLuint kColor = 1;
constexpr GLuint kUv = 2;

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Why a program did not link: the log of a shader that did not compile, or
// the link's own.
std::string LinkFailure(GLuint program, GLuint vs, GLuint fs) {
    char log[512] = {};
    for (GLuint shader : {vs, fs}) {
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            return fmt::format("shader does not compile: {}", log);
        }
    }
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    return fmt::format("shader program does not link: {}", log);
}

GLuint Link() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kUv, "a_uv");
    glLinkProgram(program);
    // Each status the page asks for waits for the GPU side to catch up: the
    // link's answers for the shaders too, whose own are read only when it
    // failed.
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) Log::Error(fmt::format("WebGL: {}", LinkFailure(program, vs, fs)));
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!ok) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A 1x1 texture of one colour, clamped, sampled with `filter`.
GLuint OneTexelTexture(const std::uint8_t (&rgba)[4], GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

} // namespace

WebGlRendererBackend::WebGlRendererBackend() {
    _program = Link();
    if (!_program) return;
    _screenSize = glGetUniformLocation(_program, "u_screen");
    _sampler = glGetUniformLocation(_program, "u_texture");
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = OneTexelTexture(white, GL_NEAREST);

    // 32-bit indices are an extension in WebGL 1; without it the list's
    // indices are narrowed, which every batch of a game screen allows. It is
    // asked for each time: a context given back after a loss has none on.
    _wideIndices = emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                                     "OES_element_index_uint");

    // The engine's texels are straight alpha; the page's canvas is opaque, so
    // only the colour channels matter.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    WarmUp();
}

void WebGlRendererBackend::WarmUp() {
    // A browser prepares the GPU's side of a way of drawing (this program,
    // this vertex layout, blending, a nearest or a linear texture) at the
    // first draw that uses it, which a GPU emulated in software (a browser
    // kept from the GPU) takes longer than a frame to do. Two draws of one
    // unseen pixel, sent off now, have it done while the game builds its
    // first scene; the first frame clears the canvas over them.
    const DrawVertex triangle[3] = {
        {{0.f, 0.f}, {}, {0.f, 0.f}}, {{2.f, 0.f}, {}, {1.f, 0.f}}, {{0.f, 2.f}, {}, {0.f, 1.f}}};
    const std::uint32_t wide[3] = {0, 1, 2};
    const std::uint16_t narrow[3] = {0, 1, 2};
    const std::uint8_t clear[4] = {};
    const GLuint linear = OneTexelTexture(clear, GL_LINEAR);

    glUseProgram(_program);
    glUniform2f(_screenSize, 1.f, 1.f);
    glUniform1i(_sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (_wideIndices)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof wide, wide, GL_STREAM_DRAW);
    else
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof narrow, narrow, GL_STREAM_DRAW);
    EnableVertexLayout();
    PointVertexLayout(0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    for (GLuint texture : {_white, linear}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, 3, _wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                       nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    glDeleteTextures(1, &linear);
    glFlush();
}

void WebGlRendererBackend::EnableVertexLayout() {
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kUv);
}

void WebGlRendererBackend::PointVertexLayout(std::size_t firstVertex) {
    constexpr GLsizei stride = sizeof(DrawVertex);
    const std::size_t base = firstVertex * stride;
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawVertex, position)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawVertex, color)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawVertex, uv)));
}

WebGlRendererBackend::~WebGlRendererBackend() {
    for (auto& [id, entry] : _textures)
        glDeleteTextures(1, &entry.texture);
    if (_white) glDeleteTextures(1, &_white);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    if (_program) glDeleteProgram(_program);
}

void WebGlRendererBackend::Abandon() {
    _textures.clear();
    _white = _vertexBuffer = _indexBuffer = _program = 0;
}

void WebGlRendererBackend::UpdateTexture(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return;
    Entry& entry = _textures[texture->Id()];
    if (entry.texture && entry.revision == texture->Revision()) return;
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
        entry.source = texture;
    }
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    if (entry.width == texture->Width() && entry.height == texture->Height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, texture->Data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Data());
        entry.width = texture->Width();
        entry.height = texture->Height();
        entry.filter = entry.wrap = 0;
    }
    entry.revision = texture->Revision();
    ++_uploads;
}

WebGlRendererBackend::Entry*
WebGlRendererBackend::EntryFor(const std::shared_ptr<const Texture>& texture) {
    UpdateTexture(texture);
    auto it = _textures.find(texture->Id());
    return it == _textures.end() || !it->second.texture ? nullptr : &it->second;
}

void WebGlRendererBackend::ApplySampler(Entry& entry, const Texture& texture) {
    const GLint filter = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // WebGL 1 samples a texture whose sides are not powers of two only when
    // it is clamped: such a texture asked to repeat is clamped instead.
    const bool repeat = texture.WrapMode() == TextureWrapMode::Repeat &&
                        IsPowerOfTwo(texture.Width()) && IsPowerOfTwo(texture.Height());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (entry.filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        entry.filter = filter;
    }
    if (entry.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        entry.wrap = wrap;
    }
}

void WebGlRendererBackend::ForgetExpired() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void WebGlRendererBackend::Draw(const DrawList& list) {
    if (!_program) return;
    ForgetExpired();
    _width = list.width;
    _height = list.height;
    glViewport(0, 0, list.width, list.height);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (list.batches.empty() || list.vertices.empty()) return;

    glUseProgram(_program);
    glUniform2f(_screenSize, static_cast<float>(list.width), static_cast<float>(list.height));
    glUniform1i(_sampler, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (_wideIndices) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices.size() * sizeof(int)),
                     list.indices.data(), GL_STREAM_DRAW);
    } else {
        _shortIndices.assign(list.indices.begin(), list.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(_shortIndices.size() * sizeof(std::uint16_t)),
                     _shortIndices.data(), GL_STREAM_DRAW);
    }
    EnableVertexLayout();
    for (const DrawBatch& batch : list.batches) {
        if (batch.indexCount == 0) continue;
        if (!_wideIndices && batch.vertexCount > 65536) continue; // cannot be narrowed
        if (batch.texture) {
            Entry* entry = EntryFor(batch.texture);
            if (!entry) continue;
            glBindTexture(GL_TEXTURE_2D, entry->texture);
            ApplySampler(*entry, *batch.texture);
        } else {
            glBindTexture(GL_TEXTURE_2D, _white);
        }
        // The batch's indices count from its first vertex: the attributes
        // start there.
        PointVertexLayout(static_cast<std::size_t>(batch.firstVertex));
        const std::size_t indexSize = _wideIndices ? sizeof(int) : sizeof(std::uint16_t);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount),
                       _wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(batch.firstIndex * indexSize));
    }
    // Sent to the GPU now, it draws while the rest of the frame runs (a scene
    // load may follow) rather than once the frame has ended.
    glFlush();
}

std::optional<PngImage> WebGlRendererBackend::ReadPixels() {
    if (!_program || _width <= 0 || _height <= 0) return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    PngImage image{_width, _height, std::vector<std::uint8_t>(row * _height)};
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads rows from the bottom; images keep them top first.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < _height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + y * row;
        std::uint8_t* b = image.rgba.data() + (_height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

} // namespace engine

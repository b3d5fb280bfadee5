// The few FreeType and zlib calls of the program, each loading its library the first time it is
// called. A headless run draws no text and writes no picture or recording, so it maps neither
// library, nor FreeType's own (libpng, brotli), and the dynamic linker has that much less to
// resolve at every start. Linked into the program only, in place of the libraries themselves;
// the libraries are the system's shared ones, found as the dynamic linker would find them.
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <cstdio>
#include <mutex>

namespace {

// A shared library and the functions taken from it, loaded once; a library that cannot be
// loaded is said once on the standard error, and each call then fails as its library documents.
class OnDemand {
  public:
    explicit OnDemand(const char* soname) : soname_(soname) {}

    template <typename Fn>
    Fn Get(const char* name) {
        std::call_once(once_, [this] {
            handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
            if (!handle_) {
                const char* why = ::dlerror();
                std::fprintf(stderr, "rowfall: cannot load %s: %s\n", soname_,
                             why ? why : "unknown error");
            }
        });
        return handle_ ? reinterpret_cast<Fn>(::dlsym(handle_, name)) : nullptr;
    }

  private:
    const char* soname_;
    std::once_flag once_;
    void* handle_ = nullptr;
};

OnDemand& FreeType() {
    static OnDemand library("libfreetype.so.6");
    return library;
}

OnDemand& Zlib() {
    static OnDemand library("libz.so.1");
    return library;
}

}  // namespace

extern "C" {

FT_Error FT_Init_FreeType(FT_Library* library) {
    static const auto real = FreeType().Get<decltype(&::FT_Init_FreeType)>("FT_Init_FreeType");
    return real ? real(library) : FT_Err_Cannot_Open_Resource;
}

FT_Error FT_Done_FreeType(FT_Library library) {
    static const auto real = FreeType().Get<decltype(&::FT_Done_FreeType)>("FT_Done_FreeType");
    return real ? real(library) : FT_Err_Invalid_Library_Handle;
}

FT_Error FT_New_Face(FT_Library library, const char* path, FT_Long index, FT_Face* face) {
    static const auto real = FreeType().Get<decltype(&::FT_New_Face)>("FT_New_Face");
    return real ? real(library, path, index, face) : FT_Err_Invalid_Library_Handle;
}

FT_Error FT_Done_Face(FT_Face face) {
    static const auto real = FreeType().Get<decltype(&::FT_Done_Face)>("FT_Done_Face");
    return real ? real(face) : FT_Err_Invalid_Face_Handle;
}

FT_Error FT_Set_Char_Size(FT_Face face, FT_F26Dot6 width, FT_F26Dot6 height, FT_UInt hres,
                          FT_UInt vres) {
    static const auto real = FreeType().Get<decltype(&::FT_Set_Char_Size)>("FT_Set_Char_Size");
    return real ? real(face, width, height, hres, vres) : FT_Err_Invalid_Face_Handle;
}

FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong code) {
    static const auto real = FreeType().Get<decltype(&::FT_Get_Char_Index)>("FT_Get_Char_Index");
    return real ? real(face, code) : 0;  // "no glyph"
}

FT_Error FT_Load_Glyph(FT_Face face, FT_UInt index, FT_Int32 flags) {
    static const auto real = FreeType().Get<decltype(&::FT_Load_Glyph)>("FT_Load_Glyph");
    return real ? real(face, index, flags) : FT_Err_Invalid_Face_Handle;
}

FT_Error FT_Render_Glyph(FT_GlyphSlot slot, FT_Render_Mode mode) {
    static const auto real = FreeType().Get<decltype(&::FT_Render_Glyph)>("FT_Render_Glyph");
    return real ? real(slot, mode) : FT_Err_Invalid_Slot_Handle;
}

uLong ZEXPORT compressBound(uLong size) {
    static const auto real = Zlib().Get<decltype(&::compressBound)>("compressBound");
    // Without zlib, its own bound for compress2 (which then fails): enough for any input.
    return real ? real(size) : size + (size >> 12) + (size >> 14) + (size >> 25) + 13;
}

int ZEXPORT compress2(Bytef* dest, uLongf* destSize, const Bytef* source, uLong sourceSize,
                      int level) {
    static const auto real = Zlib().Get<decltype(&::compress2)>("compress2");
    return real ? real(dest, destSize, source, sourceSize, level) : Z_MEM_ERROR;
}

int ZEXPORT uncompress(Bytef* dest, uLongf* destSize, const Bytef* source, uLong sourceSize) {
    static const auto real = Zlib().Get<decltype(&::uncompress)>("uncompress");
    return real ? real(dest, destSize, source, sourceSize) : Z_MEM_ERROR;
}

uLong ZEXPORT crc32(uLong crc, const Bytef* data, uInt size) {
    static const auto real = Zlib().Get<decltype(&::crc32)>("crc32");
    // Only ever called on what zlib compressed, so zlib is there.
    return real ? real(crc, data, size) : 0;
}

}  // extern "C"

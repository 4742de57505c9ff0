# The outside libraries of the web build: static libraries that scripts/build-web made with
# Emscripten (found through pkg-config in its prefix), and Emscripten's own EGL and GLES2.
# Neither threads, fontconfig nor cairo exist there.
find_package(PkgConfig REQUIRED)

foreach(name Threads::Threads PkgConfig::EGL PkgConfig::GLES2 PkgConfig::FONTCONFIG)
  add_library(${name} INTERFACE IMPORTED)
endforeach()

pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Emscripten's own SDL 1.3 headers sit on its system path before any -isystem folder; a
# plain -I wins over them.
set_target_properties(PkgConfig::SDL2 PkgConfig::SDL2_MIXER PROPERTIES IMPORTED_NO_SYSTEM TRUE)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

# Header-only; build-web copies Debian's headers into its prefix, never the system folder.
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
add_library(rapidjson INTERFACE)
target_include_directories(rapidjson INTERFACE ${RAPIDJSON_INCLUDE_DIR})

# Older Emscripten releases ship a libc++ without floating-point from_chars/to_chars.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -std=c++20)
check_cxx_source_compiles("#include <charconv>
int main() { double d; char b[32]; std::from_chars(b, b + 1, d); std::to_chars(b, b + 32, d); }"
  VANTELLE_HAS_FLOAT_CHARCONV)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT VANTELLE_HAS_FLOAT_CHARCONV)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/hosts/web/FloatCharconv.h>")
endif()

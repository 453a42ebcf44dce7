# The browser build's libraries: built by scripts/web-deps.sh into FT_WEB_PREFIX, given the
# names the desktop build finds through pkg-config and CMake packages.
set(FT_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built by scripts/web-deps.sh")
if(NOT EXISTS "${FT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FT_WEB_PREFIX (${FT_WEB_PREFIX}) holds no web libraries: run scripts/web-deps.sh")
endif()
set(P "${FT_WEB_PREFIX}")

function(ft_web_target name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${A_LIBS}"
                                           INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
endfunction()

ft_web_target(PkgConfig::SDL2 INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
ft_web_target(PkgConfig::SDL2_IMAGE INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2_image.a)
ft_web_target(PkgConfig::SDL2_TTF INCLUDES ${P}/include/SDL2
              LIBS ${P}/lib/libSDL2_ttf.a ${P}/lib/libharfbuzz.a ${P}/lib/libfreetype.a)
ft_web_target(PkgConfig::SDL2_MIXER INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2_mixer.a)
ft_web_target(PkgConfig::FONTCONFIG)
ft_web_target(SQLite::SQLite3 INCLUDES ${P}/include LIBS ${P}/lib/libsqlite3.a)
ft_web_target(ZLIB::ZLIB INCLUDES ${P}/include LIBS ${P}/lib/libz.a)
ft_web_target(glm::glm INCLUDES ${P}/include)
ft_web_target(nlohmann_json::nlohmann_json INCLUDES ${P}/include)
ft_web_target(fmt::fmt INCLUDES ${P}/include DEFINES FMT_HEADER_ONLY)
ft_web_target(spdlog::spdlog INCLUDES ${P}/include DEFINES SPDLOG_HEADER_ONLY)
ft_web_target(tsl::ordered_map INCLUDES ${P}/include)
ft_web_target(CLI11::CLI11 INCLUDES ${P}/include)
set(TWEENY_INCLUDE_DIR ${P}/include/tweeny)
unset(P)

# The Debian packages of scripts/deps, found once for every target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
# Debian builds cpp-httplib as a library; its .pc file also carries the TLS and compression flags.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The leaderboard server: PostgreSQL through libpqxx, token hashes and random tokens from OpenSSL.
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
find_package(OpenSSL REQUIRED)

add_library(qv_bullet INTERFACE)
target_include_directories(qv_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(qv_bullet INTERFACE ${BULLET_LIBRARIES})

# stb ships headers only; the implementation is compiled once in the render library.
add_library(qv_stb INTERFACE)
target_include_directories(qv_stb SYSTEM INTERFACE /usr/include/stb)

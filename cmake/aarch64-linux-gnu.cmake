# Cross build for 64-bit ARM Linux with Debian's cross compiler and multiarch (:arm64) libraries.
# Programs built with it run here under qemu-aarch64, which CTest uses as the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Debian's multiarch layout keeps arm64 libraries and their CMake files under
# /usr/lib/aarch64-linux-gnu, which the library architecture above points every search at;
# pkg-config is told to look there only.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The multiarch arm64 C library (libc6:arm64) is the one the programs run on; pointing qemu at
# the cross compiler's own copy instead (-L /usr/aarch64-linux-gnu) breaks thread creation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

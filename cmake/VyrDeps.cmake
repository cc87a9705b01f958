# Third-party libraries and platform interfaces, gathered in one interface target vyr::deps.
add_library(vyr_deps INTERFACE)
add_library(vyr::deps ALIAS vyr_deps)

if(ANDROID)
  # The real Android log, GLES 2 and EGL of the NDK.
  find_library(VYR_LOG_LIB log REQUIRED)
  find_library(VYR_GLES_LIB GLESv2 REQUIRED)
  find_library(VYR_EGL_LIB EGL REQUIRED)
  target_link_libraries(vyr_deps INTERFACE ${VYR_LOG_LIB} ${VYR_GLES_LIB} ${VYR_EGL_LIB} dl)
  if(VYR_LIBPNG_ROOT)
    list(APPEND CMAKE_PREFIX_PATH ${VYR_LIBPNG_ROOT})
  endif()
else()
  find_library(VYR_GLES_LIB GLESv2 REQUIRED)
  find_library(VYR_EGL_LIB EGL REQUIRED)
  find_package(Threads REQUIRED)
  target_link_libraries(vyr_deps INTERFACE ${VYR_GLES_LIB} ${VYR_EGL_LIB} Threads::Threads ${CMAKE_DL_LIBS})
endif()

find_package(PNG 1.6 REQUIRED)
find_package(ZLIB REQUIRED)
target_link_libraries(vyr_deps INTERFACE PNG::PNG ZLIB::ZLIB)

# TinyXML 2.6 (the layer graph's configuration reader). Debian ships no CMake config for it.
find_path(VYR_TINYXML_INCLUDE tinyxml.h)
find_library(VYR_TINYXML_LIB tinyxml)
if(VYR_TINYXML_INCLUDE AND VYR_TINYXML_LIB)
  target_include_directories(vyr_deps INTERFACE ${VYR_TINYXML_INCLUDE})
  target_link_libraries(vyr_deps INTERFACE ${VYR_TINYXML_LIB})
  # The classes' layout and exported names depend on TIXML_USE_STL: Debian builds the library
  # with it (its std::string members show in `nm -D libtinyxml.so`), so every user defines it too.
  target_compile_definitions(vyr_deps INTERFACE TIXML_USE_STL)
else()
  message(FATAL_ERROR "TinyXML 2.6 not found (Debian: libtinyxml-dev)")
endif()

# JNI headers for the Java bridge (jni/). On Android they come with the NDK sysroot.
if(NOT ANDROID)
  if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
    set(ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64)
  endif()
  find_package(JNI REQUIRED)
  target_include_directories(vyr_deps INTERFACE ${JNI_INCLUDE_DIRS})
endif()

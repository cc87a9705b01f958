# Third-party libraries and platform interfaces, gathered in one interface target vyr::deps.
add_library(vyr_deps INTERFACE)
add_library(vyr::deps ALIAS vyr_deps)

# Where the trace lines go: "builtin", the library's own stand-in (platform/xlog.cpp: discarded,
# stderr with VYR_LOG=1, a capture sink for the tests), or "liblog", Android's log library through
# __android_log_print as on a phone. Android always uses liblog; on Linux the liblog variant links
# Debian's build of it (android-liblog-dev), which writes every line to stderr.
if(ANDROID)
  set(VYR_LOG_BACKEND liblog CACHE STRING "Trace output: builtin or liblog" FORCE)
else()
  set(VYR_LOG_BACKEND builtin CACHE STRING "Trace output: builtin or liblog")
endif()
set_property(CACHE VYR_LOG_BACKEND PROPERTY STRINGS builtin liblog)
if(VYR_LOG_BACKEND STREQUAL "liblog")
  target_compile_definitions(vyr_deps INTERFACE VYR_LOG_LIBLOG=1)
  if(NOT ANDROID)
    # Debian keeps Android's headers and libraries in android/ subfolders.
    find_path(VYR_LIBLOG_INCLUDE android/log.h PATH_SUFFIXES android)
    find_library(VYR_LOG_LIB log PATH_SUFFIXES android)
    if(NOT VYR_LIBLOG_INCLUDE OR NOT VYR_LOG_LIB)
      message(FATAL_ERROR "VYR_LOG_BACKEND=liblog: Android's liblog not found (Debian: android-liblog-dev)")
    endif()
    target_include_directories(vyr_deps INTERFACE ${VYR_LIBLOG_INCLUDE})
    target_link_libraries(vyr_deps INTERFACE ${VYR_LOG_LIB})
  endif()
elseif(NOT VYR_LOG_BACKEND STREQUAL "builtin")
  message(FATAL_ERROR "VYR_LOG_BACKEND must be builtin or liblog, not '${VYR_LOG_BACKEND}'")
endif()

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
  if(CMAKE_CROSSCOMPILING)
    # A cross build compiles the bridge against the host JDK's headers: jni.h and the Linux
    # jni_md.h are the same for every 64-bit Linux processor, and the library links no JVM.
    find_path(VYR_JNI_INCLUDE jni.h PATHS $ENV{JAVA_HOME}/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    find_path(VYR_JNI_MD_INCLUDE jni_md.h PATHS $ENV{JAVA_HOME}/include/linux NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT VYR_JNI_INCLUDE OR NOT VYR_JNI_MD_INCLUDE)
      message(FATAL_ERROR "JNI headers not found under JAVA_HOME=$ENV{JAVA_HOME} (Debian: openjdk-17-jdk-headless)")
    endif()
    target_include_directories(vyr_deps INTERFACE ${VYR_JNI_INCLUDE} ${VYR_JNI_MD_INCLUDE})
  else()
    find_package(JNI REQUIRED)
    target_include_directories(vyr_deps INTERFACE ${JNI_INCLUDE_DIRS})
  endif()
endif()

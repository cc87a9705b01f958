# Compiler flags shared by the library, the tests and the tools.
set(VYR_WARNING_FLAGS -Wall -Wextra)
# The lookup tables must come out bit for bit as their formulas say, also where compilers fuse
# multiply-adds by default (arm64): fusing is off for the library, explicit std::fma where wanted.
set(VYR_LIBRARY_FLAGS -ffp-contract=off)

function(vyr_apply_sanitizer target)
  # Fuzzing builds (clang): every target gets libFuzzer's coverage instrumentation; the harnesses
  # add -fsanitize=fuzzer at link time (tests/fuzz).
  if(VYR_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(VYR_SANITIZE STREQUAL "address")
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(VYR_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

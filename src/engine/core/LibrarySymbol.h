#pragma once
// Functions of a library opened at run time with dlopen, rather than linked at start.
#include <dlfcn.h>

namespace engine {

// Points `function` at `name` in `library`; false when the library lacks it.
template <typename Function>
bool FindSymbol(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace engine

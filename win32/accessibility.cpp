/*
 * Lets a screen reader's name and description for a window control be set through the
 * accessibility annotation service without linking against ole32. The first annotate call loads
 * ole32 and caches its three COM entry points in a function-local static, and later calls reuse
 * them. Each call then opens a COM apartment, creates the annotation service, sets the properties
 * it was given, releases the service, and closes the apartment only if its own open succeeded. If
 * ole32 or any of the three functions is missing, annotate returns without doing anything.
 */
#include "accessibility.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

namespace win32 {
namespace {

// COM is taken from ole32 when the first control is annotated, after the window shows:
// linked in, ole32 and the libraries under it would load before the window could.
struct Com {
  // Each pointer stays null when its export is not found, and annotate refuses to run unless all
  // three are set.
  decltype(&CoInitializeEx) initialize = nullptr;
  decltype(&CoUninitialize) uninitialize = nullptr;
  decltype(&CoCreateInstance) createInstance = nullptr;
};

template <typename Function>
void find(HMODULE library, const char* name, Function& function) {
  // GetProcAddress returns a FARPROC, so the result goes through void* before being cast to the
  // typed pointer.
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

const Com& com() {
  // This is built once on first use, and the library is never freed, so the cached pointers stay
  // valid for the life of the process.
  static const Com loaded = [] {
    Com functions;
    if (HMODULE ole32 = LoadLibraryW(L"ole32.dll")) {
      find(ole32, "CoInitializeEx", functions.initialize);
      find(ole32, "CoUninitialize", functions.uninitialize);
      find(ole32, "CoCreateInstance", functions.createInstance);
    }
    return functions;
  }();
  return loaded;
}

}  // namespace

void annotate(HWND control, const wchar_t* name, const wchar_t* description) {
  const Com& functions = com();
  if ((!name && !description) || !functions.initialize || !functions.uninitialize ||
      !functions.createInstance)
    return;
  // S_FALSE (already initialised on this thread) also counts as success and needs the matching
  // uninitialise; a thread in another apartment mode fails here, so nothing is undone at the end.
  const bool initialised = SUCCEEDED(functions.initialize(nullptr, COINIT_APARTMENTTHREADED));
  IAccPropServices* services = nullptr;
  if (SUCCEEDED(functions.createInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IAccPropServices,
                                         reinterpret_cast<void**>(&services)))) {
    if (name) services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, name);
    if (description)
      services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                               description);
    services->Release();
  }
  if (initialised) functions.uninitialize();
}

}  // namespace win32

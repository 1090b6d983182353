#include "accessibility.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

namespace win32 {

void annotate(HWND control, const wchar_t* name, const wchar_t* description) {
  if (!name && !description) return;
  const bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  IAccPropServices* services = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    if (name) services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, name);
    if (description)
      services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                               description);
    services->Release();
  }
  if (initialised) CoUninitialize();
}

}  // namespace win32

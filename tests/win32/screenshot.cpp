// Writes a PNG of Form1's client area as the screen shows it, like the Linux picture
// beside it: win32_screenshot FILE.png [DPI]. For the picture in docs/, taken under wine.
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "form_window.h"

namespace {

// Encodes the top-down 32-bit BGR rows as one PNG frame. The && chain stops at the first step that
// fails, so later interface pointers stay null.
bool savePng(const wchar_t* path, int width, int height, const std::vector<BYTE>& pixels) {
  IWICImagingFactory* factory = nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  IWICBitmapFrameEncode* frame = nullptr;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  const auto w = static_cast<UINT>(width), h = static_cast<UINT>(height);
  // The stride and size must match the buffer wmain builds. For a 200 by 100 area that is 800
  // bytes a row and 80000 in all.
  const bool ok =
      SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&factory))) &&
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromFilename(path, GENERIC_WRITE)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
      SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(w, h)) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) &&
      SUCCEEDED(frame->WritePixels(h, w * 4, w * h * 4, const_cast<BYTE*>(pixels.data()))) &&
      SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  // Releases in reverse order of creation, frame first and factory last. Null pointers left by an
  // early failure are skipped.
  for (IUnknown* object : {static_cast<IUnknown*>(frame), static_cast<IUnknown*>(encoder),
                           static_cast<IUnknown*>(stream), static_cast<IUnknown*>(factory)})
    if (object) object->Release();
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: win32_screenshot FILE.png [DPI]\n", stderr);
    return 2;
  }
  // WIC in savePng is created through COM, so the thread must be initialised before that call.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  win32::FormWindow form(GetModuleHandleW(nullptr), nullptr,
                         argc > 2 ? static_cast<unsigned>(std::wcstoul(argv[2], nullptr, 10)) : 0);
  form.show(SW_SHOWNORMAL);
  SetForegroundWindow(form.handle());
  // About half a second of pumping: 20 rounds of 25 ms.
  for (int round = 0; round < 20; ++round) {  // let the window map and paint
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(25);
  }
  RECT r;
  GetClientRect(form.handle(), &r);
  // The RECT is passed as its two corner points, so both are turned into screen coordinates.
  MapWindowPoints(form.handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // A negative height makes the DIB top-down, so rows come out in the order the PNG writes them.
  // With 32 bits a pixel, rows are width*4 bytes with no padding.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // This copies from the screen, not the window, so anything lying over the form is captured too.
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // Makes sure the BitBlt has finished writing into bits before they are read.
  GdiFlush();
  // The pixels are copied out because bits belongs to the DIB section, which is deleted just
  // below.
  std::vector<BYTE> pixels(
      static_cast<const BYTE*>(bits),
      static_cast<const BYTE*>(bits) + static_cast<std::size_t>(width) * height * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  const bool saved = savePng(argv[1], width, height, pixels);
  CoUninitialize();
  // Exit codes are 0 when saved, 1 when encoding fails and 2 for a usage error.
  return saved ? 0 : 1;
}

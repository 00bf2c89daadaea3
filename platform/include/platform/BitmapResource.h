// Implemented in platform/window/.
// Bitmap resources of a module. A module registers, by ID, the function that
// makes each of its bitmaps; LoadBitmap makes a new bitmap from it on every
// call, as loading a bitmap from a module's resources does on the original
// platform, and the caller deletes it. A static control of style SS_BITMAP
// shows the bitmap its text names ("#1") from the module it was created for.
#pragma once

#include <platform/Types.h>

// The image types of STM_SETIMAGE and STM_GETIMAGE.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

// LoadBitmap's failures (GetLastError).
constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;  // the bitmap's maker returned none
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;  // no bitmap with that name

// A new bitmap of hInstance's resource lpBitmapName, MAKEINTRESOURCE(id) or
// "#id" with the ID in decimal. For a NULL instance, or one that registered
// no bitmaps, the bitmap registered under the ID by any module. NULL when
// there is none or it could not be made (GetLastError says which).
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName);

namespace kel {

// Makes a new bitmap of a resource; the caller deletes it. NULL on failure.
using BitmapMaker = HBITMAP (*)();

// A module registers its bitmaps when it loads and unregisters them before
// it goes; registering an ID again replaces its maker.
void RegisterBitmapResource(HINSTANCE hInstance, UINT nID, BitmapMaker make);
void UnregisterBitmapResources(HINSTANCE hInstance);

// The ID a resource name stands for: MAKEINTRESOURCE(id), or "#id" with 1 to
// 65535 in decimal digits; 0 for NULL, other names and malformed numbers.
UINT ResourceIdFromName(LPCTSTR lpName);

}  // namespace kel

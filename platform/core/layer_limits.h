// The limits of the layer, each named once: what a call takes before it refuses, clamps or
// stops, so that no argument can make the layer use unbounded memory or time.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace win16 {

// Objects alive at once under handles (one slot each; see handles.h).
constexpr int kMaxLiveHandles = 4095;

// The longest side of a window's client area or of a bitmap, in pixels; larger sizes are
// clamped (windows) or refused (bitmaps).
constexpr int kMaxSurfaceSide = 16384;

// The most memory one bitmap may take (4 bytes a pixel); larger bitmaps are refused.
constexpr std::int64_t kMaxBitmapBytes = std::int64_t{256} << 20;

// The device pixels a logical pixel may take: a screen's device pixel ratio is brought into
// [1, kMaxDeviceScale] before surfaces are made for it.
constexpr double kMaxDeviceScale = 4;

// The scale at which a surface of w by h logical pixels is drawn for a screen of this device
// pixel ratio: the ratio brought into [1, kMaxDeviceScale], and lowered, never below 1, so that
// no device side exceeds kMaxSurfaceSide and the pixels take no more than kMaxBitmapBytes (or
// than they take at scale 1).
inline double SurfaceScale(double ratio, int w, int h) {
    double scale = ratio > 1 && ratio < kMaxDeviceScale ? ratio
                   : ratio >= kMaxDeviceScale           ? kMaxDeviceScale
                                                        : 1;
    const double side = w > h ? w : h;
    if (side > 0 && side * scale > kMaxSurfaceSide)
        scale = kMaxSurfaceSide / side;
    const double bytes = 4.0 * (w > 0 ? w : 0) * (h > 0 ? h : 0);
    if (bytes > 0 && bytes * scale * scale > static_cast<double>(kMaxBitmapBytes))
        scale = std::sqrt(static_cast<double>(kMaxBitmapBytes) / bytes);
    return scale > 1 ? scale : 1;
}

// The widest pen; wider requests draw with this width.
constexpr int kMaxPenWidth = 32767;

// The largest global memory block; larger requests fail as on a machine out of memory.
constexpr std::uint32_t kMaxGlobalBlock = 64u << 20;

// Bytes of a face name read by CreateFont (the classic face name limit).
constexpr std::size_t kMaxFaceName = 32;

// Items of one menu, and how deep popups may nest within a menu.
constexpr std::size_t kMaxMenuItems = 1024;
constexpr int kMaxMenuDepth = 8;

// Window classes registered per process, and the extra bytes (window words) of a class.
constexpr std::size_t kMaxWindowClasses = 0x3FFF;
constexpr int kMaxWindowExtraBytes = 256;

// The largest icon side and number of colours the icon reader takes.
constexpr int kMaxIconSide = 256;
constexpr int kMaxIconColours = 4096;

// Texts of key-downs kept for TranslateMessage after they left the queue.
constexpr std::size_t kKeyTextsKept = 64;

} // namespace win16

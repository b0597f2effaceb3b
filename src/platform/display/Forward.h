#pragma once

// Forward declarations of the display layer, for headers that only refer to its types.
namespace qv::platform {

struct Point;
struct Rect;
struct Matrix;
struct ColorTransform;
class DisplayItem;
class Container;
class Stage;
class Clip;
class Timeline;
class Shape;
class Drawing;
class Bitmap;
class StateButton;
class PixelBuffer;
class RenderContext;
class Renderer;
class Filter;
class ColorMatrixFilter;
class GlowFilter;
class DropShadowFilter;
class BlurFilter;

} // namespace qv::platform

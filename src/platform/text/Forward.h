#pragma once

// Forward declarations of the text layer, for headers that only refer to its types.
namespace qv::platform {

struct TextFormat;
struct FormatRun;
struct LineMetrics;
class StyledText;
class HtmlText;
class CharRestriction;
class FontRegistry;
class TextLayout;
class TextBox;
enum class TextAlign;
enum class AutoSize;
enum class TextBoxType;
enum class CaretMove;

} // namespace qv::platform

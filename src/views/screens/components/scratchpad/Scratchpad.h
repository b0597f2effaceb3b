/*
 * Declares the drawing layer as a container that owns its sheet, tool bar, drawer and undo
 * history. The public operations fall into tools, sheet, history and sketch text, and share the
 * selected tool, the current gesture and the last pointer position. Drawing works on _drawUI and
 * the recording fields, while zoom and pan move _sketchGroup, so strokes keep their coordinates
 * whatever the zoom. Call initializeView once the layer is built, and unload before letting it go.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "views/screens/components/scratchpad/DrawShape.h"
#include "views/screens/components/scratchpad/ScratchpadUndoBuffer.h"

namespace qv::platform {
class Clip;
class PixelBuffer;
class PointerEvent;
class Shape;
} // namespace qv::platform

namespace qv {

class AsyncSketchConverter;
class DrawControls;
class DynamicButton2;
class Eraser;
class IScratchpadProblem;
class IScreenHost;
class ScratchpadDrawer;
class ToggleButton;

// The drawing layer over the current problem. It decides nothing about a
// gesture: each press, tool-bar button and drawer choice is sent as a
// bubbling event, and the controller calls the matching operation back
// before the send returns. It stores nothing either: the controller reads
// the changed flags, the preferences and the sketch text.
class Scratchpad : public platform::Container {
public:
    static constexpr double BASE_SCALE = 1.3;
    static constexpr double BASE_SCALE_STEP = 0.25;
    static constexpr double VIEW_WIDTH = 960;
    static constexpr double VIEW_HEIGHT = 550;
    static constexpr int PAPER_COUNT = 6;
    static constexpr const char* ERROR_READING = "error reading image data!";
    static constexpr const char* HINT_BUTTON_CLASS = "ebook4_UIbutton";

    enum class Tool { Pencil, Eraser, Hand };
    enum class Cursor { Auto, Hand };

    Scratchpad();
    // Defined in the .cpp, since destroying the unique_ptr to AsyncSketchConverter needs the
    // complete type.
    ~Scratchpad() override;

    // The lesson screen hands over its problem before the layer goes on the stage.
    void setProblemSource(std::shared_ptr<IScratchpadProblem> problem) { _problem = std::move(problem); }
    // view: its ratio scales the controls; none lays them out at the design size.
    void initializeView(IScreenHost* view, bool problemComplete = false);
    // Returns the borrowed player and disposes the controls. Later calls do nothing.
    void unload();
    // Sends a plain bubbling event of that name from the layer.
    bool dispatch(std::string_view name);

    // Raised by a change of zoom, paper, thickness or colour and at the end of a drag.
    bool prefsHaveChanged() const { return _prefsHaveChanged; }
    void setPrefsHaveChanged(bool v) { _prefsHaveChanged = v; }
    // Raised when a stroke ends, when an erase starts and by clearing. performRedraw lowers it,
    // then raises it again if the stored sketch went over a limit.
    bool drawingHasChanged() const { return _drawingHasChanged; }
    void setDrawingHasChanged(bool v) { _drawingHasChanged = v; }

    // Tools
    void processPencilButtonToggle();
    void processEraserButtonToggle();
    void processHandButtonToggle();
    Tool tool() const { return _tool; }
    // The layer only records the wanted cursor; it is read from here.
    Cursor cursor() const { return _cursor; }
    bool userInputButtonSelected() const;
    void resetUserInputButton();
    void showHintButton(bool flag);
    const std::shared_ptr<platform::Container>& hintButton() const { return _hintButton; }

    // Sheet
    void setZoomByBar();
    void resetZoomScroll();
    void beginDragging();
    void endDragging();
    void setSketchPaper(int index = -1);
    void setSketchPaperFromDrawer();
    void setThickByBar();
    void setColorByFolder();
    void beginDrawing();
    void endDrawing();
    void clearDrawing();
    void processErase();
    void processEraseGraphic();
    Json getScratchpadPrefs() const;
    void setScratchpadPrefs(const Json* prefs);

    // History
    void undo();
    void redo();

    // Sketch text
    void getSaveDataAsync(std::function<void(const std::string& text)> callback);
    // Appends to the sheet, so call clearDrawing first if the stored sketch is to replace what is
    // there.
    void performRedraw(const std::optional<std::string>& text);

    // Parts, for the controller and tests.
    const std::shared_ptr<platform::Container>& sketchGroup() const { return _sketchGroup; }
    const std::shared_ptr<platform::Container>& drawUI() const { return _drawUI; }
    const std::shared_ptr<platform::Container>& scratchpadBackground() const { return _background; }
    const std::shared_ptr<platform::Container>& psContainer() const { return _psContainer; }
    const std::shared_ptr<platform::Container>& uiContainer() const { return _uiContainer; }
    DrawControls* drawControls() const { return _drawControls.get(); }
    ScratchpadDrawer* drawer() const { return _drawer.get(); }
    Eraser& eraser() const { return *_eraseShape; }
    const ScratchpadUndoBuffer& undoBuffer() const { return _undoBuffer; }
    std::shared_ptr<DrawShape> stroke(int index) const;
    int strokeCount() const;
    int paperIndex() const { return _paperIndex; }
    double lineThickness() const { return _lineThickness; }
    uint32_t colorValue() const { return _colorValue; }
    double scaleRatio() const { return _scaleRatio; }
    // The scale given to _sketchGroup, 1 at the base zoom: with a base of 2, a scale of 2.25 gives
    // 1.125.
    double zoomRatio() const { return _scaleRatio / _baseScaleRatio; }
    double minimumScale() const { return _minimumScale; }
    double maximumScale() const { return _maximumScale; }
    const std::shared_ptr<const SketchStyle>& currentFillStroke() const { return _currentFillStroke; }

    // How far _sketchGroup may be moved, in the layer's own units.
    struct PanBounds {
        double minX, maxX, minY, maxY;
    };
    PanBounds panBounds(double ratio) const;

private:
    void build();
    void onAddedToStage();
    void makeHintButton();
    void onBackgroundPress(platform::PointerEvent& e);
    void setPressTool(Tool tool);
    void watchCursor(bool on);
    void setCursor(Cursor c);
    // Switching off drops both stage listeners, whatever moves says.
    void listenToStage(bool moves, bool on);
    void onDrawMove(const platform::PointerEvent& e);
    void onDragMove(platform::PointerEvent& e);
    void stopGesture();
    void applyZoom();
    void setupZoom(double m);
    platform::Point pointerIn(const platform::DisplayItem& item) const;
    void handOverStyle(int index);
    void removeStroke(int index);
    void insertStroke(const std::shared_ptr<DrawShape>& stroke, int index);
    // Null when the sheet is empty.
    std::shared_ptr<DrawShape> takeStrokeOut(int index);
    void buildPapers();
    void repaintPaper();

    std::shared_ptr<platform::Container> _sketchGroup;
    std::shared_ptr<platform::Container> _background;
    std::shared_ptr<platform::Container> _paperHolder;
    std::shared_ptr<platform::Shape> _sketchPaper;
    std::shared_ptr<platform::Container> _psContainer;
    std::shared_ptr<platform::Container> _drawUI;
    std::shared_ptr<Eraser> _eraseShape;
    std::shared_ptr<platform::Container> _uiContainer;
    std::shared_ptr<platform::Clip> _design;
    std::shared_ptr<platform::Container> _backBtnClip;
    std::shared_ptr<platform::Container> _hintButton;
    std::shared_ptr<ToggleButton> _backToggle;
    std::shared_ptr<DynamicButton2> _hintDynamic;
    std::shared_ptr<DrawControls> _drawControls;
    std::shared_ptr<ScratchpadDrawer> _drawer;
    std::shared_ptr<platform::Shape> _mask;
    std::shared_ptr<IScratchpadProblem> _problem;
    // Held from initializeView until unload, which hands it back to the problem.
    std::shared_ptr<platform::DisplayItem> _currentPSPlayer;
    std::shared_ptr<platform::EventDispatcher> _popupManager;
    std::unique_ptr<AsyncSketchConverter> _asyncConverter;
    ScratchpadUndoBuffer _undoBuffer;

    // -1 until a paper is chosen, so the first choice, even of paper 0, is applied.
    int _paperIndex = -1;
    // Zero-based and with null for a missing paper, so check before use.
    std::vector<std::shared_ptr<platform::PixelBuffer>> _paperArray;
    double _lineThickness = 6;
    uint32_t _colorValue = 0;
    // The style last recorded with a stroke. Null makes the next stroke record its own, so reset
    // it wherever the stroke carrying that style may have left the sheet.
    std::shared_ptr<const SketchStyle> _currentFillStroke;
    bool _prefsHaveChanged = false;
    bool _drawingHasChanged = false;
    bool _unloaded = false;

    double _dipRatio = 1;
    double _scaleRatio = 1;
    double _baseScaleRatio = 1;
    double _scaleStep = 0;
    double _minimumScale = 0;
    double _maximumScale = 0;
    // The scale of _drawUI as set by initializeView; panBounds multiplies it by the zoom.
    double _baseDrawScale = 1;
    // Distance from the origin of _sketchGroup to the grabbed point, already multiplied by the
    // zoom.
    platform::Point _dragOffset;
    std::shared_ptr<DrawShape> _currentShape;
    // Set for the running stroke only if its style is new; it is then the same object as
    // _currentFillStroke, which is why a style is replaced and not altered.
    std::shared_ptr<SketchStyle> _redrawStyle;
    // One entry for each point, against two in _currentCoordinates. Both are moved into the
    // stroke's records when it ends.
    std::vector<int> _currentCommands;
    std::vector<double> _currentCoordinates;
    // The last smoothed point in _drawUI coordinates, not the raw pointer position.
    platform::Point _prevPoint;

    Tool _tool = Tool::Pencil;
    Cursor _cursor = Cursor::Auto;
    bool _pressEnabled = false;
    platform::Point _pointer;        // the last pointer position on the stage
    platform::Point _eraserEventData; // the press that started the erase gesture
    // These two mirror what _gestureListeners holds and are cleared together with it.
    bool _stageMoves = false;
    bool _stageRelease = false;
    enum class Gesture { None, Draw, Drag, Erase } _gesture = Gesture::None;
    // Weak, so the layer does not keep the stage alive; lock it before use.
    std::weak_ptr<platform::DisplayItem> _stageRef; // where the gesture and cursor listeners sit
    platform::ListenerScope _listeners;
    platform::ListenerScope _cursorListeners;
    // A scope of its own, so that ending a gesture leaves the button and cursor listeners in
    // place.
    platform::ListenerScope _gestureListeners;
};

} // namespace qv

/*
 * Checks the shared label text formats and the helper that returns a text field to its designed
 * layout. The suites load the package's font configuration first, because the label font is known
 * under one name and drawn with another face. DefaultTextFieldOptions takes a snapshot when it is
 * constructed, and reset writes that snapshot back after the field has been fitted, moved or
 * scaled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "constants/DefaultTextFieldOptions.h"
#include "constants/FontProvider.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

using qv::DefaultTextFieldOptions;
using qv::FontProvider;
using namespace qv::platform;

namespace {

struct WithPackageFonts : ::testing::Test {
    // Runs once per suite name, not per test. Two aliases below use this class, so a full run
    // loads the configuration twice in one process.
    static void SetUpTestSuite()
    {
        const char* root = std::getenv("QV_SOURCE_DIR");
        // Returns before the next line would build a string from a null pointer.
        ASSERT_NE(root, nullptr) << "QV_SOURCE_DIR is not set; run the tests through ctest";
        ASSERT_TRUE(FontRegistry::loadConfig(std::string(root) + "/package/fonts/fonts.conf"));
    }
};

using FontProviderTest = WithPackageFonts;
using DefaultTextFieldOptionsTest = WithPackageFonts;

} // namespace

TEST_F(FontProviderTest, formatsInTheLabelFont)
{
    struct Case {
        // A pointer to the accessor, not its result, lets the loop call it twice and compare the
        // addresses.
        const TextFormat& (*get)();
        double size;
        TextAlign align;
        double leading;
        const char* name;
    };
    const Case cases[] = {
        {&FontProvider::black16ptFormat, 16, TextAlign::Center, 0, "black16pt"},
        {&FontProvider::black21ptFormat, 21, TextAlign::Right, 0, "black21pt"},
        {&FontProvider::black24ptFormat, 24, TextAlign::Center, -5, "black24pt"},
        {&FontProvider::black25ptFormat, 25, TextAlign::Center, 0, "black25pt"},
        {&FontProvider::black25ptRightFormat, 25, TextAlign::Right, 0, "black25ptRight"},
        {&FontProvider::black28ptFormat, 28, TextAlign::Center, 0, "black28pt"},
        {&FontProvider::black32ptFormat, 32, TextAlign::Center, -5, "black32pt"},
    };
    for (const auto& c : cases) {
        const TextFormat& format = c.get();
        EXPECT_EQ(&format, &c.get()) << c.name << ": one shared object";
        // Every field the format should carry is filled in, so the comparison also fails when the
        // accessor leaves one unset.
        TextFormat expected;
        expected.font = "Vantrel";
        expected.size = c.size;
        expected.color = 0x000000;
        expected.bold = false;
        expected.italic = false;
        expected.align = c.align;
        expected.indent = 0;
        expected.leading = c.leading;
        EXPECT_EQ(format, expected) << c.name;
    }
}

TEST_F(FontProviderTest, theLabelFontIsEmbeddedAndDrawnWithItsInstalledFace)
{
    EXPECT_EQ(FontProvider::fontName(), "Vantrel");
    EXPECT_TRUE(FontRegistry::isRegistered("Vantrel"));
    TextBox box;
    box.setDefaultTextFormat(FontProvider::black25ptFormat());
    box.setText("Zed");
    // The registered name "Vantrel" is an alias: the text is drawn with the installed family
    // "Andika". Falling back to some other system font would show up here.
    EXPECT_EQ(box.renderedFontFamily(0), "Andika");
}

TEST_F(DefaultTextFieldOptionsTest, resetGivesBackTheDesignedLayoutAfterAFit)
{
    auto field = std::make_shared<TextBox>();
    field->setDefaultTextFormat(FontProvider::black25ptFormat());
    field->setSize(120, 36);
    field->moveTo(40, 300);
    field->setText("Designed");
    // The snapshot is taken here, so position, size, format and auto-size must be set beforehand;
    // later changes to the field do not alter it.
    DefaultTextFieldOptions options(field);
    EXPECT_EQ(options.border(), (Rect{40, 300, 120, 36}));
    EXPECT_EQ(options.autoSize(), AutoSize::None);
    EXPECT_EQ(options.format().size, 25.0);

    // A fit that moves, resizes and shrinks the title, then a change of scale and auto-size.
    qv::QVUtils::fitSinglelineText("A title far too long for this little field", *field, 0.2, true);
    // These two checks make sure that the fit really moved and shrank the text. Otherwise the test
    // could pass with a reset that does nothing.
    ASSERT_NE(field->y(), 300);
    ASSERT_LT(field->textFormat().size.value(), 25);
    field->setScaleX(2);
    field->setAutoSize(AutoSize::Left);

    options.reset();
    EXPECT_EQ(field->autoSize(), AutoSize::None);
    EXPECT_EQ((Rect{field->x(), field->y(), field->width(), field->height()}), (Rect{40, 300, 120, 36}));
    // Reset also empties the text, so the caller has to set the next title itself.
    EXPECT_EQ(field->text(), "");
    // New text is needed to see the format in use: it must come out at 25 and not at the smaller
    // size left by the fit.
    field->setText("Next title");
    EXPECT_EQ(field->textFormat().size, 25.0) << "the next fit starts from the designed size";
}

TEST_F(DefaultTextFieldOptionsTest, aFieldWithoutTextKeepsItsDefaultFormat)
{
    auto field = std::make_shared<TextBox>();
    field->setDefaultTextFormat(FontProvider::black16ptFormat());
    DefaultTextFieldOptions options(field);
    // With no characters to take a format from, the snapshot must use the field's default format.
    EXPECT_EQ(options.format().size, 16.0);
    EXPECT_EQ(options.format().font, "Vantrel");
    // A null field is accepted. There is nothing to compare, so this passes when construction and
    // reset both return normally.
    DefaultTextFieldOptions none(nullptr);
    none.reset();
}

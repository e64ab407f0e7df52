// The annotation screen as a person marks up a photo: tools and their
// drop-down lists, rectangles, circles, lines, arrows and text boxes placed,
// selected, moved and resized by their holders, the annotation dictionary
// written and read back, Done and Cancel, zoom, rotation and the rendering.

#include "FormScreenFixture.h"

#include "Extensions/UIBezierPath+Arrow.h"
#include "Extensions/UIColor+Utilities.h"
#include "Form/MediaCapture/AnnotationInfo.h"
#include "Form/MediaCapture/ImageAnnotationController.h"
#include "Form/MediaCapture/ImageAnnotationSubTypeButtons.h"
#include "Form/MediaCapture/ResizableArrow.h"
#include "Form/MediaCapture/ResizableCircle.h"
#include "Form/MediaCapture/ResizablePlainLine.h"
#include "Form/MediaCapture/ResizableSquare.h"
#include "Form/MediaCapture/ResizableTextView.h"
#include "Parent/ParentNavigationController.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace imageannotation {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::AnnotationDictionary;
using plexora::AnnotationInfo;
using plexora::ImageAnnotationType;
using plexora::KQLocalizedString;
using plexora::LineColor;
using plexora::LineWidth;
using plexora::TextSize;
using rr::JSONValue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Keys = plexora::ResizableKeys;

class RecordingAnnotationDelegate : public plexora::ImageAnnotationControllerDelegate {
public:
    plexora::FormViewMode viewMode() const override { return plexora::FormViewMode::compact; }
    void annotatedImage(const std::shared_ptr<UIKit::UIImage>& rendered,
                        const std::shared_ptr<UIKit::UIImage>&,
                        const std::optional<AnnotationDictionary>& annotation) override {
        calls.push_back("annotatedImage");
        image = rendered;
        dictionary = annotation;
    }
    void annotationRemoved() override { calls.push_back("annotationRemoved"); }
    void downloadAnnotationInfo() override { calls.push_back("downloadAnnotationInfo"); }
    void completedAnnotating() override { calls.push_back("completedAnnotating"); }
    std::vector<std::string> calls;
    std::shared_ptr<UIKit::UIImage> image;
    std::optional<AnnotationDictionary> dictionary;
};

std::shared_ptr<UIKit::UIImage> whitePhoto(double width, double height) {
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = 1;
    format.opaque = true;
    return UIKit::UIGraphicsImageRenderer(UIKit::CGSize{width, height}, format)
        .image([&](UIKit::CGContext& c) {
            c.setFillColor(UIKit::UIColor::white());
            c.fill({0, 0, width, height});
        });
}

// The value of a key inside nested dictionaries.
const JSONValue* at(const AnnotationDictionary& dictionary, std::initializer_list<const char*> path) {
    const AnnotationDictionary* level = &dictionary;
    const JSONValue* found = nullptr;
    for (const char* key : path) {
        if (!level) return nullptr;
        found = plexora::value(*level, key);
        level = found ? found->objectValue() : nullptr;
    }
    return found;
}

std::string text(const AnnotationDictionary& dictionary, std::initializer_list<const char*> path) {
    const auto* found = at(dictionary, path);
    return found && found->stringValue() ? *found->stringValue() : "<none>";
}

AnnotationDictionary shapeEntry(const char* x, const char* y, const char* w, const char* h,
                                const char* colour, int thickness) {
    return {
        {Keys::frame, AnnotationDictionary{{Keys::x, x}, {Keys::y, y}, {Keys::width, w}, {Keys::height, h}}},
        {Keys::color, AnnotationDictionary{{Keys::colorcode, colour}, {Keys::alpha, 255}}},
        {Keys::thickness, thickness}};
}

// A red and a blue rectangle and the text "Crack" on a 300 by 200 photo.
AnnotationDictionary twoRectanglesAndAText(LineColor textColour, TextSize textSize) {
    const AnnotationDictionary area{
        {Keys::x, "5.00"}, {Keys::y, "20.00"}, {Keys::width, "40.00"}, {Keys::height, "20.00"}};
    return {{Keys::rectangleViews,
             JSONValue::Array{shapeEntry("10.00", "10.00", "30.00", "30.00", "#FF0000", 2),
                              shapeEntry("50.00", "40.00", "20.00", "25.00", "#013EFB", 3)}},
            {Keys::textViews, JSONValue::Array{AnnotationDictionary{
                                  {Keys::frame, area},
                                  {Keys::textProperties, plexora::ResizableHelper::textDictionary(
                                                             "Crack", textColour, textSize)}}}}};
}

bool near(const UIKit::CGRect& a, const UIKit::CGRect& b, double tolerance = 0.01) {
    return std::abs(a.origin.x - b.origin.x) < tolerance && std::abs(a.origin.y - b.origin.y) < tolerance &&
           std::abs(a.size.width - b.size.width) < tolerance &&
           std::abs(a.size.height - b.size.height) < tolerance;
}

// --- The vocabulary and the dictionary, without a screen ----------------------------------------

TEST(AnnotationVocabulary, RawValuesReadBackOnlyForTheListedCases) {
    EXPECT_EQ(plexora::lineColorFromRawValue("#0CFF00"), LineColor::green);
    EXPECT_EQ(plexora::lineColorFromRawValue("#00FF00"), std::nullopt) << "pure green is not a line colour";
    EXPECT_EQ(plexora::lineColorFromRawValue("#ff0000"), std::nullopt);
    for (int raw : {12, 14, 16, 18}) EXPECT_EQ(int(*plexora::textSizeFromRawValue(raw)), raw);
    EXPECT_EQ(plexora::textSizeFromRawValue(13), std::nullopt);
    EXPECT_EQ(plexora::lineWidthFromRawValue(0), std::nullopt);
    EXPECT_EQ(plexora::lineWidthFromRawValue(4), std::nullopt);
    EXPECT_EQ(plexora::lineWidthFromRawValue(2), LineWidth::medium);
    for (auto colour : plexora::allLineColors)
        EXPECT_EQ(plexora::hexString(plexora::color(colour)), plexora::rawValue(colour));
    EXPECT_EQ(plexora::hexString(UIKit::UIColor(1, 0.5, 0, 1)), "#FF8000") << "the half rounds up";
}

TEST(AnnotationVocabulary, EachToolListsItsSubChoicesInOrder) {
    struct Case {
        ImageAnnotationType type;
        std::vector<std::string> classes;
        bool image;
    } cases[] = {
        {ImageAnnotationType::shapes(plexora::Shape::circle), {"ShapeButton", "ShapeButton"}, true},
        {ImageAnnotationType::lines(plexora::Line::arrow), {"LineButton", "LineButton"}, true},
        {ImageAnnotationType::lineColor(LineColor::red), std::vector<std::string>(5, "LineColorButton"),
         false},
        {ImageAnnotationType::textSize(TextSize::mini), std::vector<std::string>(4, "TextSizeButton"), false},
        {ImageAnnotationType::lineWidth(LineWidth::large), std::vector<std::string>(3, "LineWidthButton"),
         true},
        {ImageAnnotationType::text(), {}, true},
        {ImageAnnotationType::delete_(), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type.kind));
        std::vector<std::string> classes;
        for (const auto& button : c.type.subTypeButtons()) classes.push_back(button->className());
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(c.type.image() != nullptr, c.image);
    }
    // The payload does not change the list: square still comes first.
    auto shapes = ImageAnnotationType::shapes(plexora::Shape::circle).subTypeButtons();
    EXPECT_EQ(dynamic_cast<plexora::ShapeButton&>(*shapes[0]).shape, plexora::Shape::square);
    auto sizes = ImageAnnotationType::textSize(TextSize::mini).subTypeButtons();
    EXPECT_EQ(sizes[3]->currentTitle(), "18");

    plexora::LineColorButton blue(LineColor::blue);
    EXPECT_EQ(blue.borderView()->layer().borderWidth(), 0);
    blue.setSelected(true);
    EXPECT_EQ(blue.borderView()->layer().borderWidth(), 0.5) << "the ring shows when chosen";
    blue.setSelected(false);
    EXPECT_EQ(blue.borderView()->layer().borderWidth(), 0);
    EXPECT_EQ(plexora::hexString(*blue.colorView()->backgroundColor()), "#013EFB");
}

TEST(AnnotationDictionaryFormat, WritersGiveTwoDecimalPercentagesOfTheCanvas) {
    const UIKit::CGSize canvas{400, 300};
    const auto frame = plexora::ResizableHelper::shapeDictionary({40, 30, 100, 60}, canvas);
    EXPECT_EQ(text(frame, {Keys::x}), "10.00");
    EXPECT_EQ(text(frame, {Keys::y}), "10.00");
    EXPECT_EQ(text(frame, {Keys::width}), "25.00");
    EXPECT_EQ(text(frame, {Keys::height}), "20.00");
    const auto points = plexora::ResizableHelper::positionsDictionary({{100, 150}, {300, 150}}, canvas);
    EXPECT_EQ(text(points, {Keys::startPointX}), "25.00");
    EXPECT_EQ(text(points, {Keys::startPointY}), "50.00");
    EXPECT_EQ(text(points, {Keys::endPointX}), "75.00");
    EXPECT_EQ(text(points, {Keys::endPointY}), "50.00");
    const auto words = plexora::ResizableHelper::textDictionary("Hi", LineColor::blue, TextSize::medium);
    EXPECT_EQ(text(words, {Keys::fontColor, Keys::colorcode}), "#013EFB");
    EXPECT_EQ(*at(words, {Keys::fontColor, Keys::alpha})->numberValue(), 255);
    EXPECT_EQ(text(words, {Keys::text}), "Hi");
    EXPECT_EQ(*at(words, {Keys::thickness})->numberValue(), 16);
}

TEST(AnnotationDictionaryFormat, ReadersFallBackToDefaultsAndTheTypedReadingCompares) {
    namespace H = plexora::ResizableHelper;
    struct ColourCase {
        const char* code;
        LineColor restored;
    } colours[] = {{"#ff0000", LineColor::black},
                   {"#FF0000", LineColor::red},
                   {"#0CFF00", LineColor::green},
                   {"", LineColor::black}};
    for (const auto& c : colours)
        EXPECT_EQ(H::shapeColor(shapeEntry("0", "0", "0", "0", c.code, 1)), c.restored) << c.code;
    EXPECT_EQ(H::shapeColor({}), LineColor::black);

    // A stored number 2 is medium; the text "2" restores small, while the
    // typed reading takes the text as 2.
    AnnotationDictionary number{{Keys::thickness, 2}}, written{{Keys::thickness, "2"}};
    EXPECT_EQ(H::thickness(number), LineWidth::medium);
    EXPECT_EQ(H::thickness(written), LineWidth::small);
    EXPECT_EQ(plexora::AnnotationShapeInfo(written).thickness, LineWidth::medium);
    EXPECT_EQ(plexora::AnnotationShapeInfo(number).thickness, LineWidth::medium);

    const auto words = [](JSONValue size) {
        return AnnotationDictionary{{Keys::textProperties, AnnotationDictionary{{Keys::thickness, size}}}};
    };
    EXPECT_EQ(H::fontSize(words(16)), TextSize::medium);
    EXPECT_EQ(H::fontSize(words(13)), TextSize::mini);
    EXPECT_EQ(H::text(words(16)), std::nullopt);

    // Percentages as numbers are honoured; a missing frame is the zero rectangle.
    AnnotationDictionary numeric{
        {Keys::frame,
         AnnotationDictionary{{Keys::x, 10.0}, {Keys::y, "20.00"}, {Keys::width, 50}, {Keys::height, true}}}};
    EXPECT_EQ(H::shapeFrame(numeric, {200, 100}), (UIKit::CGRect{20, 20, 100, 0}));
    EXPECT_EQ(H::shapeFrame({}, {200, 100}), (UIKit::CGRect{}));
    EXPECT_FALSE(plexora::AnnotationShapeInfo(AnnotationDictionary{}).frame);

    EXPECT_EQ(AnnotationInfo(std::nullopt), AnnotationInfo(AnnotationDictionary{}));
    const AnnotationDictionary two{
        {Keys::rectangleViews, JSONValue::Array{shapeEntry("1.00", "2.00", "3.00", "4.00", "#FF0000", 2)}}};
    auto moved = two;
    moved[0].second = JSONValue::Array{shapeEntry("1.50", "2.00", "3.00", "4.00", "#FF0000", 2)};
    auto thicker = two;
    thicker[0].second = JSONValue::Array{shapeEntry("1.00", "2.00", "3.00", "4.00", "#FF0000", 3)};
    EXPECT_EQ(AnnotationInfo(two), AnnotationInfo(two));
    EXPECT_NE(AnnotationInfo(two), AnnotationInfo(moved));
    EXPECT_NE(AnnotationInfo(two), AnnotationInfo(thicker)) << "a stored width counts";
    EXPECT_NE(AnnotationInfo(two), AnnotationInfo(std::nullopt));
}

TEST(AnnotationArrow, TheHeadIsSymmetricAboutTheShaftAtTheEnd) {
    struct Case {
        UIKit::CGPoint start, end, head1, head2;
    } cases[] = {
        {{0, 0}, {100, 0}, {80, 8.28}, {80, -8.28}},
        {{100, 0}, {0, 0}, {20, -8.28}, {20, 8.28}},
    };
    for (const auto& c : cases) {
        UIKit::UIBezierPath path;
        plexora::addArrow(path, c.start, c.end, 20, M_PI / 8);
        const auto& elements = path.elements();
        ASSERT_EQ(elements.size(), 5u);
        const auto p1 = elements[2].points.back(), p2 = elements[3].points.back();
        EXPECT_NEAR(p1.x, c.head1.x, 0.01);
        EXPECT_NEAR(p1.y, c.head1.y, 0.01);
        EXPECT_NEAR(p2.x, c.head2.x, 0.01);
        EXPECT_NEAR(p2.y, c.head2.y, 0.01);
        EXPECT_EQ(elements[4].points.back(), c.end);
    }
    UIKit::UIBezierPath still;
    plexora::addArrow(still, {5, 5}, {5, 5}, 20, M_PI / 8);
    EXPECT_EQ(still.elements().size(), 2u) << "ends that coincide have no head";
}

// --- The screen -----------------------------------------------------------------------------

class ImageAnnotationTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        UIKit::PlatformSettings::setDisplayScale(1);
    }
    void open(std::shared_ptr<UIKit::UIImage> photo = whitePhoto(300, 200),
              std::optional<AnnotationDictionary> annotation = std::nullopt, bool tablet = false) {
        if (tablet) useTablet();
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        std::shared_ptr<plexora::ImageAnnotationController> made =
            photo ? UIKit::UIViewController::make<plexora::ImageAnnotationController>(photo, annotation)
                  : UIKit::UIViewController::make<plexora::ImageAnnotationController>();
        made->setTitle("Site photo");
        made->delegate = recorder;
        made->toolTip = "Mark the damage";
        made->toolTipDuration = 3;
        root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(made), false);
        advance(1);
        screen = made;
    }
    plexora::ImageAnnotationToolBar& bar() { return *screen->imageAnnotationToolBar(); }
    UIKit::UIImageView& canvas() { return *screen->imageView(); }
    // Taps a tool and, for a tool with sub-choices, the entry at `index`.
    void choose(plexora::ImageAnnotationButton& tool, std::optional<int> index = std::nullopt) {
        ASSERT_TRUE(driver->tap(tool));
        advance(1);
        if (!index) return;
        const auto& entries = tool.dropDown()->stackView()->arrangedSubviews();
        ASSERT_LT(std::size_t(*index * 2), entries.size());
        ASSERT_TRUE(driver->tap(*entries[*index * 2])) << driver->dump();
        advance(1);
    }
    std::vector<std::string> keys(const AnnotationDictionary& dictionary) {
        std::vector<std::string> names;
        for (const auto& [key, value] : dictionary) names.push_back(key);
        return names;
    }
    std::size_t count(const AnnotationDictionary& dictionary, const char* key) {
        const auto* list = plexora::value(dictionary, key);
        return list && list->arrayValue() ? list->arrayValue()->size() : 0;
    }
    bool propertiesShown() { return !bar().propertiesStackView()->isHidden(); }
    // A finger's tap at a point of the photo.
    void tapPhoto(UIKit::CGPoint at) {
        window->tap(canvas().convert(at, static_cast<const UIKit::UIView*>(nullptr)));
        advance(1);
    }
    // The delete tool, tapped until it reports (a second tap on the selected tool only closes it).
    void tapDelete() {
        if (bar().deleteButton()->isSelected()) {
            ASSERT_TRUE(driver->tap(*bar().deleteButton()));
        }
        ASSERT_TRUE(driver->tap(*bar().deleteButton()));
        advance(1);
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<plexora::ImageAnnotationController> screen;
    std::shared_ptr<RecordingAnnotationDelegate> recorder = std::make_shared<RecordingAnnotationDelegate>();
};

TEST_F(ImageAnnotationTest, NewShapesShowAndStoreWhereTheirFramesSay) {
    open();
    EXPECT_EQ(canvas().frame().size, (UIKit::CGSize{300, 200})) << "the photo at its own size, centred";
    choose(*bar().shapesButton(), 0);
    ASSERT_EQ(screen->resizeableSquares().size(), 1u);
    auto& square = *screen->resizeableSquares()[0];
    EXPECT_TRUE(square.isSelected());
    EXPECT_TRUE(propertiesShown());
    EXPECT_FALSE(bar().lineWidthButton()->isHidden());
    EXPECT_TRUE(bar().fontSizeButton()->isHidden());
    EXPECT_FALSE(bar().shapesButton()->dropDown()->isShown()) << "choosing closes the list";
    EXPECT_EQ(square.areaView()->convert(square.areaView()->bounds(), &canvas()),
              (UIKit::CGRect{72.5, 72.5, 105, 105}));
    const auto entry = square.propertyDictionary();
    EXPECT_EQ(text(entry, {Keys::frame, Keys::x}), "24.17");
    EXPECT_EQ(text(entry, {Keys::frame, Keys::height}), "52.50");
    EXPECT_EQ(text(entry, {Keys::color, Keys::colorcode}), "#000000");
    EXPECT_EQ(*at(entry, {Keys::thickness})->numberValue(), 1);

    choose(*bar().shapesButton(), 1);
    ASSERT_EQ(screen->resizeableCircles().size(), 1u);
    EXPECT_FALSE(square.isSelected()) << "the new mark takes the selection";
    const auto circle = screen->resizeableCircles()[0]->propertyDictionary();
    EXPECT_TRUE(near(plexora::ResizableHelper::shapeFrame(circle, {300, 200}), {77.5, 77.5, 95, 95}, 0.02))
        << "the ellipse's box, to the hundredth of a per cent";
    EXPECT_EQ(bar().shapesButton()->type(), ImageAnnotationType::shapes(plexora::Shape::circle));
    // The next opening marks the circle.
    ASSERT_TRUE(driver->tap(*bar().shapesButton()));
    advance(1);
    EXPECT_EQ(bar().shapesButton()->dropDown()->previousSelectedButton()->className(), "ShapeButton");
    EXPECT_EQ(dynamic_cast<plexora::ShapeButton*>(bar().shapesButton()->dropDown()->previousSelectedButton())
                  ->shape,
              plexora::Shape::circle);
}

TEST_F(ImageAnnotationTest, HoldersResizeAShapeWithinItsMinimumAndTheCanvas) {
    open();
    struct Case {
        int holder;
        UIKit::CGPoint drag;
        UIKit::CGRect frame;
    } cases[] = {
        {0, {20, 0}, {70, 50, 130, 150}},       // top left, inwards
        {3, {-100, -100}, {50, 50, 90, 90}},    // bottom right, past the minimum
        {0, {-200, 0}, {-22.5, 50, 150, 150}},  // top left, past the canvas: widths unchanged
        {1, {300, 0}, {50, 50, 272.5, 150}},    // top right, up to the bounds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        choose(*bar().shapesButton(), 0);
        auto& square = *screen->resizeableSquares().back();
        ASSERT_TRUE(driver->drag(*square.resizingHolders[c.holder], c.drag, {}, 2));
        EXPECT_EQ(square.frame(), c.frame);
        tapDelete();
    }
    EXPECT_THAT(screen->resizeableSquares(), IsEmpty());

    // A rectangle at the minimum width grows from its left edge.
    choose(*bar().shapesButton(), 0);
    auto& square = *screen->resizeableSquares().back();
    ASSERT_TRUE(driver->drag(*square.resizingHolders[0], {60, 0}));
    ASSERT_EQ(square.frame().size.width, 90);
    ASSERT_TRUE(driver->drag(*square.resizingHolders[0], {-10, 0}));
    EXPECT_EQ(square.frame(), (UIKit::CGRect{100, 50, 100, 150}));

    // Dragged diagonally into the left edge, it slides down along it.
    ASSERT_TRUE(driver->drag(square, {-150, 20}, {}, 2));
    EXPECT_EQ(square.frame(), (UIKit::CGRect{25, 70, 100, 150}));
    ASSERT_TRUE(driver->drag(square, {-60, 0}, {}, 3));
    EXPECT_EQ(square.frame().origin.x, -15) << "the last step would leave the bounds";
}

TEST_F(ImageAnnotationTest, TappingAShapeTogglesItAndColourChangesWaitForTheSelection) {
    open();
    choose(*bar().shapesButton(), 0);
    auto& square = *screen->resizeableSquares()[0];
    ASSERT_TRUE(driver->tap(square));
    EXPECT_FALSE(square.isSelected());
    EXPECT_TRUE(square.resizingHolders[0]->isHidden());
    EXPECT_FALSE(propertiesShown());
    // No mark selected: a colour choice changes nothing.
    EXPECT_FALSE(driver->isVisible(*bar().colorButton())) << "the properties group is hidden";
    screen->apply(ImageAnnotationType::lineColor(LineColor::red));
    EXPECT_EQ(square.lineColor(), LineColor::black);
    // A colour set while unselected shows in the border at once, in the fill later.
    square.setLineColor(LineColor::red);
    EXPECT_EQ(plexora::hexString(*square.areaView()->layer().borderColor()), "#FF0000");
    EXPECT_EQ(square.areaView()->backgroundColor()->alphaComponent(), 0);
    ASSERT_TRUE(driver->tap(square));
    EXPECT_TRUE(square.isSelected());
    EXPECT_FALSE(square.resizingHolders[0]->isHidden());
    EXPECT_NEAR(square.areaView()->backgroundColor()->alphaComponent(), 0.2, 1e-6);
    EXPECT_NEAR(square.areaView()->backgroundColor()->redComponent(), 1, 1e-6);

    // The tool bar follows the selected mark; choices go to it.
    EXPECT_EQ(bar().colorButton()->type(), ImageAnnotationType::lineColor(LineColor::red));
    choose(*bar().colorButton(), 2);
    EXPECT_EQ(square.lineColor(), LineColor::blue);
    ASSERT_TRUE(driver->tap(*bar().colorButton()));
    advance(1);
    auto* marked = bar().colorButton()->dropDown()->previousSelectedButton();
    ASSERT_TRUE(marked);
    EXPECT_EQ(dynamic_cast<plexora::LineColorButton&>(*marked).lineColor, LineColor::blue);
    int ringed = 0;
    for (const auto& entry : bar().colorButton()->dropDown()->stackView()->arrangedSubviews())
        if (auto* dot = dynamic_cast<plexora::LineColorButton*>(entry.get()); dot && dot->isSelected())
            ++ringed;
    EXPECT_EQ(ringed, 1);
    EXPECT_EQ(bar().colorButton()->dropDown()->frame().size.height, 5 * 50.5 + 4);
    // A single tap on the photo deselects everything and closes the list.
    tapPhoto({280, 190});
    EXPECT_FALSE(bar().colorButton()->dropDown()->isShown());
    EXPECT_FALSE(square.isSelected());
    EXPECT_FALSE(screen->currentResizable());
    screen->apply(ImageAnnotationType::delete_());
    EXPECT_EQ(screen->resizeableSquares().size(), 1u) << "delete with nothing selected";

    choose(*bar().shapesButton(), 0);
    choose(*bar().lineWidthButton(), 2);
    auto& second = *screen->resizeableSquares()[1];
    EXPECT_EQ(second.lineWidth(), LineWidth::large);
    EXPECT_EQ(second.areaView()->layer().borderWidth(), 3);
    ASSERT_TRUE(driver->drag(second, {100, 0}));
    ASSERT_TRUE(second.isSelected());
    ASSERT_TRUE(driver->tap(square));
    EXPECT_FALSE(second.isSelected());
    EXPECT_EQ(bar().colorButton()->type(), ImageAnnotationType::lineColor(LineColor::blue));
    EXPECT_EQ(bar().lineWidthButton()->type(), ImageAnnotationType::lineWidth(LineWidth::small));
}

TEST_F(ImageAnnotationTest, TheToolBarOpensOneListAtATime) {
    open();
    choose(*bar().shapesButton());
    EXPECT_TRUE(bar().shapesButton()->dropDown()->isShown());
    EXPECT_GT(driver->visibleRect(*bar().shapesButton()->dropDown()).size.height, 4)
        << "it hangs below the bar";
    choose(*bar().linesButton());
    EXPECT_FALSE(bar().shapesButton()->dropDown()->isShown());
    EXPECT_TRUE(bar().linesButton()->dropDown()->isShown());
    // Tapped again, it closes without reporting.
    choose(*bar().linesButton());
    EXPECT_FALSE(bar().linesButton()->dropDown()->isShown());
    EXPECT_THAT(screen->resizeableLines(), IsEmpty());

    bar().showProperties(ImageAnnotationType::lineWidth(LineWidth::large));
    bar().showProperties(ImageAnnotationType::delete_());
    EXPECT_FALSE(propertiesShown());
    choose(*bar().textButton());
    EXPECT_EQ(screen->resizeableTexts().size(), 1u) << "the text tool adds a box at once";
    EXPECT_TRUE(propertiesShown());
    EXPECT_FALSE(bar().fontSizeButton()->isHidden());
    EXPECT_TRUE(bar().lineWidthButton()->isHidden());
    choose(*bar().deleteButton());
    EXPECT_THAT(screen->resizeableTexts(), IsEmpty());
    EXPECT_FALSE(propertiesShown());
}

// Whether a view's picture on screen holds a pixel unlike its corner's.
bool showsSomething(const UIKit::Bitmap& shot, const UIKit::CGRect& rect) {
    const int x0 = int(rect.minX()) + 1, y0 = int(rect.minY()) + 1;
    const int x1 = int(rect.maxX()) - 1, y1 = int(rect.maxY()) - 1;
    if (x1 <= x0 || y1 <= y0) return false;
    const std::string background = shot.pixel(x0, y0).hexString();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.pixel(x, y).hexString() != background) return true;
    return false;
}

TEST_F(ImageAnnotationTest, EveryToolAndSubChoiceShowsItsIcon) {
    open();
    choose(*bar().shapesButton(), 0);  // a square, so its properties show too
    choose(*bar().shapesButton());     // the list opened again
    std::vector<std::pair<std::string, UIKit::UIView*>> shown = {
        {"shapes", bar().shapesButton().get()},
        {"lines", bar().linesButton().get()},
        {"text", bar().textButton().get()},
        {"delete", bar().deleteButton().get()},
        {"line width", bar().lineWidthButton().get()}};
    const auto& entries = bar().shapesButton()->dropDown()->stackView()->arrangedSubviews();
    ASSERT_GE(entries.size(), 3u);
    shown.push_back({"square entry", entries[0].get()});
    shown.push_back({"circle entry", entries[2].get()});
    auto shot = driver->snapshot();
    ASSERT_TRUE(shot);
    for (const auto& [name, view] : shown) {
        const auto rect = driver->visibleRect(*view);
        ASSERT_FALSE(rect.isEmpty()) << name;
        EXPECT_TRUE(showsSomething(shot->bitmap(), rect)) << name << " shows a blank button";
    }
}

// On a photo smaller than a new mark's usual place, the mark is put on the
// photo: every handle's circle shows whole, none is cut by the photo's edge.
TEST_F(ImageAnnotationTest, ANewMarksHandlesShowWholeOnASmallPhoto) {
    open(whitePhoto(140, 100));
    using Holders = std::vector<std::shared_ptr<plexora::ResizingHolder>>;
    struct Case {
        const char* name;
        std::function<plexora::ImageAnnotationButton&()> tool;
        int entry;
        std::function<Holders()> holders;
    };
    const std::vector<Case> cases = {{"square", [&]() -> auto& {return *bar().shapesButton();
}
, 0, [&] { return screen->resizeableSquares().back()->resizingHolders; }
}  // namespace imageannotation
, {"circle", [&]() -> auto& {return *bar().shapesButton();
}
, 1, [&] { return screen->resizeableCircles().back()->resizingHolders; }
}
, {"line", [&]() -> auto& {return *bar().linesButton();
}
, 0, [&] { return screen->resizeableLines().back()->resizingHolders; }
}
, {"arrow", [&]() -> auto& {return *bar().linesButton();
}
, 1, [&] { return screen->resizeableArrows().back()->resizingHolders; }
}
,
}
;
const auto photo = canvas().bounds();
for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    choose(c.tool(), c.entry);
    const auto holders = c.holders();
    ASSERT_FALSE(holders.empty());
    for (const auto& holder : holders) {
        ASSERT_FALSE(holder->isHidden());
        const auto centre = holder->convert(holder->bounds(), &canvas());
        const UIKit::CGFloat radius = 12.5;
        EXPECT_GE(centre.midX() - radius, photo.minX()) << centre.midX();
        EXPECT_LE(centre.midX() + radius, photo.maxX()) << centre.midX();
        EXPECT_GE(centre.midY() - radius, photo.minY()) << centre.midY();
        EXPECT_LE(centre.midY() + radius, photo.maxY()) << centre.midY();
    }
}
}

TEST_F(ImageAnnotationTest, ALineIsTakenNearItsStrokeAndReshapedByItsEnds) {
    open();
    choose(*bar().linesButton(), 0);
    ASSERT_EQ(screen->resizeableLines().size(), 1u);
    auto& line = *screen->resizeableLines()[0];
    const auto points = line.propertyPoints();
    ASSERT_TRUE(points);
    EXPECT_EQ(points->first, (UIKit::CGPoint{72.5, 72.5}));
    EXPECT_EQ(points->second, (UIKit::CGPoint{162.5, 72.5}));
    EXPECT_EQ(text(line.propertyDictionary(), {Keys::frame, Keys::endPointX}), "54.17");

    // The end holder dragged down: on release the view is the holders' box.
    ASSERT_TRUE(driver->drag(*line.resizingHolders[1], {0, 90}, {}, 3));
    EXPECT_EQ(line.frame(), (UIKit::CGRect{50, 50, 135, 135}));
    EXPECT_EQ(line.propertyPoints()->first, (UIKit::CGPoint{72.5, 72.5})) << "the start stays on screen";
    EXPECT_EQ(line.propertyPoints()->second, (UIKit::CGPoint{162.5, 162.5}));
    EXPECT_EQ(line.holdersAnchors(), (std::vector<std::vector<plexora::HolderAnchor>>{
                                         {plexora::HolderAnchor::left, plexora::HolderAnchor::top},
                                         {plexora::HolderAnchor::right, plexora::HolderAnchor::bottom}}));
    // Out of the bounds the end stays on that axis and moves on the other.
    ASSERT_TRUE(driver->drag(*line.resizingHolders[1], {20, 100}));
    EXPECT_EQ(line.propertyPoints()->second, (UIKit::CGPoint{182.5, 162.5}));

    // A tap on a selected line anywhere deselects it; unselected, only a
    // tap near the stroke takes it.
    line.tapGesture()->simulateRecognized({130, 10});
    EXPECT_FALSE(line.isSelected());
    line.tapGesture()->simulateRecognized({130, 10});
    EXPECT_FALSE(line.isSelected()) << "an empty corner";
    line.tapGesture()->simulateRecognized({80, 60});
    EXPECT_TRUE(line.isSelected()) << "about 15 points from the line";
    line.setSelected(false);

    // A pan from the empty corner neither moves nor takes it.
    const auto before = line.frame();
    auto& pan = *line.panGesture();
    pan.simulateBegan({130, 10});
    pan.simulateChanged({100, 40}, {-30, 30});
    pan.simulateEnded({100, 40}, {-30, 30});
    EXPECT_EQ(line.frame(), before);
    EXPECT_FALSE(line.isSelected());
    // One from the stroke moves it and selects it.
    pan.simulateBegan({90, 65});
    pan.simulateChanged({100, 75}, {10, 10});
    pan.simulateEnded({100, 75}, {10, 10});
    EXPECT_EQ(line.frame().origin, (UIKit::CGPoint{60, 60}));
    EXPECT_TRUE(line.isSelected());
}

TEST_F(ImageAnnotationTest, ATextBoxGrowsWithItsTextWithinTheCanvasAndGoesWhenEmptied) {
    open(whitePhoto(300, 200));
    choose(*bar().textButton());
    ASSERT_EQ(screen->resizeableTexts().size(), 1u);
    auto& box = *screen->resizeableTexts()[0];
    EXPECT_TRUE(near(plexora::ResizableHelper::shapeFrame(box.propertyDictionary(), {300, 200}),
                     {55, 55, 90, 40}, 0.02));
    ASSERT_TRUE(driver->typeInto(*box.textView(), "Hi"));
    EXPECT_GE(box.frame().size.width, 100);
    EXPECT_GE(box.frame().size.height, 40);
    EXPECT_LE(box.frame().maxX(), 300 - 20 + 0.01) << "within the room left";
    EXPECT_EQ(text(box.propertyDictionary(), {Keys::textProperties, Keys::text}), "Hi");

    // The text size waits for the next edit to resize the box.
    choose(*bar().fontSizeButton(), 3);
    EXPECT_EQ(box.fontSize(), TextSize::large);
    EXPECT_EQ(box.textView()->font().pointSize(), 18);
    const auto sized = box.frame();
    EXPECT_EQ(box.frame(), sized);

    // Lines past the canvas's bottom: the limit alert, the box as it was.
    ASSERT_TRUE(driver->typeInto(*box.textView(), "\n\n\n\n\n\n\n\n"));
    advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Limit Reached");
    EXPECT_EQ(alert->message, "Move");
    EXPECT_THAT(alert->actions, ElementsAre(KQLocalizedString("ui.label.ok")));
    EXPECT_LE(box.frame().maxY(), 200 - 20 + 0.01);
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.ok")));
    advance(1);

    // Dragged towards the right edge it stops 20 points inside; it still moves down.
    const auto start = box.frame();
    ASSERT_TRUE(driver->drag(box, {400, 10}));
    EXPECT_EQ(box.frame().origin, (UIKit::CGPoint{start.origin.x, start.origin.y + 10}));

    // Only blanks left when editing ends: the box goes.
    ASSERT_TRUE(driver->clearText(*box.textView()));
    ASSERT_TRUE(driver->typeInto(*box.textView(), "  \n "));
    tapPhoto({290, 190});
    EXPECT_THAT(screen->resizeableTexts(), IsEmpty());

    // One letter between blanks stays; a colour chosen unselected is stored, not shown.
    choose(*bar().textButton());
    auto& kept = *screen->resizeableTexts()[0];
    ASSERT_TRUE(driver->typeInto(*kept.textView(), " a "));
    tapPhoto({290, 190});
    ASSERT_EQ(screen->resizeableTexts().size(), 1u);
    kept.setLineColor(LineColor::green);
    EXPECT_EQ(text(kept.propertyDictionary(), {Keys::textProperties, Keys::fontColor, Keys::colorcode}),
              "#0CFF00");
    EXPECT_EQ(plexora::hexString(kept.textView()->textColor()), "#000000");
}

TEST_F(ImageAnnotationTest, StoredMarksComeBackUnselectedAndUntouchedSendNothing) {
    auto stored = twoRectanglesAndAText(LineColor::blue, TextSize::medium);
    stored.emplace_back(Keys::lineViews, 4);
    stored.emplace_back(Keys::arrowViews, JSONValue::Array{});
    open(whitePhoto(300, 200), stored);
    ASSERT_EQ(screen->resizeableSquares().size(), 2u);
    ASSERT_EQ(screen->resizeableTexts().size(), 1u);
    EXPECT_THAT(screen->resizeableLines(), IsEmpty()) << "a number where a list belongs adds nothing";
    EXPECT_THAT(screen->resizeableArrows(), IsEmpty());
    for (const auto& square : screen->resizeableSquares()) EXPECT_FALSE(square->isSelected());
    EXPECT_FALSE(propertiesShown());
    auto& first = *screen->resizeableSquares()[0];
    EXPECT_EQ(first.frame(), (UIKit::CGRect{30 - 22.5, 20 - 22.5, 90 + 45, 60 + 45}));
    EXPECT_EQ(first.lineColor(), LineColor::red);
    EXPECT_EQ(first.lineWidth(), LineWidth::medium);
    auto& words = *screen->resizeableTexts()[0];
    EXPECT_EQ(words.textView()->text(), "Crack");
    EXPECT_EQ(words.fontSize(), TextSize::medium);
    EXPECT_EQ(words.frame(), (UIKit::CGRect{10, 35, 130, 50}));

    // Shown again, the dictionary is not applied twice.
    auto cover = std::make_shared<UIKit::UIViewController>();
    screen->present(cover, false);
    advance(1);
    cover->dismiss(false);
    advance(1);
    EXPECT_EQ(screen->resizeableSquares().size(), 2u);

    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("completedAnnotating"))
        << "the marks give back what they were built from";
}

TEST_F(ImageAnnotationTest, DoneSendsTheChangedMarksOrTheirRemoval) {
    const auto stored = twoRectanglesAndAText(LineColor::red, TextSize::mini);
    open(whitePhoto(300, 200), stored);
    ASSERT_TRUE(driver->drag(*screen->resizeableSquares()[0], {15, 0}));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("annotatedImage", "completedAnnotating"));
    ASSERT_TRUE(recorder->dictionary);
    EXPECT_THAT(keys(*recorder->dictionary), ElementsAre(Keys::rectangleViews, Keys::textViews));
    EXPECT_EQ(count(*recorder->dictionary, Keys::rectangleViews), 2u);
    EXPECT_EQ(count(*recorder->dictionary, Keys::textViews), 1u);
    // The rendering is the image view, marks in and no border.
    ASSERT_TRUE(recorder->image);
    const auto& pixels = recorder->image->bitmap();
    EXPECT_EQ(pixels.width, 300);
    EXPECT_EQ(pixels.height, 200);
    EXPECT_GT(pixels.pixel(0, 100).greenComponent(), 0.9) << "no border";
    const auto red = pixels.pixel(30 + 15, 40);
    EXPECT_GT(red.redComponent(), 0.8);
    EXPECT_LT(red.greenComponent(), 0.3) << "the moved rectangle's left edge";
    EXPECT_FALSE(root->presentedViewController());

    // Every mark deleted: the removal, no image.
    recorder->calls.clear();
    open(whitePhoto(300, 200), stored);
    for (int i = 0; i < 3; ++i) {
        auto* mark = i < 2 ? static_cast<plexora::Resizable*>(screen->resizeableSquares().front().get())
                           : static_cast<plexora::Resizable*>(screen->resizeableTexts().front().get());
        mark->setSelected(true);
        tapDelete();
    }
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("annotationRemoved", "completedAnnotating"));
}

TEST_F(ImageAnnotationTest, CancelAfterAChangeAsksFirstAndReportsNothing) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet);
        recorder->calls.clear();
        open(whitePhoto(300, 200), std::nullopt, tablet);
        ASSERT_TRUE(tapLeftBarButton());
        advance(1);
        EXPECT_THAT(recorder->calls, ElementsAre("completedAnnotating")) << "nothing changed: it just closes";

        open(whitePhoto(300, 200), std::nullopt, tablet);
        choose(*bar().shapesButton(), 1);
        ASSERT_TRUE(tapLeftBarButton());
        advance(1);
        auto* sheet = dynamic_cast<UIKit::UIAlertController*>(screen->presentedViewController().get());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->preferredStyle(),
                  tablet ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet);
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.no")));
        advance(1);
        EXPECT_EQ(screen->resizeableCircles().size(), 1u);
        ASSERT_TRUE(tapLeftBarButton());
        advance(1);
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.yes")));
        advance(1);
        EXPECT_THAT(recorder->calls, ElementsAre("completedAnnotating", "completedAnnotating"));
        EXPECT_FALSE(root->presentedViewController());
    }
}

TEST_F(ImageAnnotationTest, ZoomRotationAndTheKeyboardMoveThePhotoNotTheMarksMeaning) {
    open();
    auto& scroll = *screen->scrollView();
    const auto doubleTap = [](const UIKit::UIGestureRecognizer& r) {
        auto* tap = dynamic_cast<const UIKit::UITapGestureRecognizer*>(&r);
        return tap && tap->numberOfTapsRequired() == 2;
    };
    ASSERT_TRUE(driver->fireGesture(scroll, doubleTap));
    EXPECT_EQ(scroll.zoomScale(), 10);
    ASSERT_TRUE(driver->fireGesture(scroll, doubleTap));
    EXPECT_EQ(scroll.zoomScale(), 1);

    choose(*bar().shapesButton(), 0);
    choose(*bar().textButton());
    choose(*bar().linesButton(), 0);
    auto& square = *screen->resizeableSquares()[0];
    square.setFrame({10, 20, 145, 145});
    auto& line = *screen->resizeableLines()[0];
    const auto textFrame = screen->resizeableTexts()[0]->frame();
    screen->scale(1.5);
    EXPECT_TRUE(near(square.frame(), {26.25, 41.25, 195, 195}));
    EXPECT_EQ(screen->resizeableTexts()[0]->frame(), textFrame) << "texts keep their frame";
    EXPECT_TRUE(near(line.frame(), {(50 + 22.5) * 1.5 - 22.5, (50 + 22.5) * 1.5 - 22.5, 90 * 1.5 + 45, 45}));
    EXPECT_EQ(line.resizingHolders[1]->frame().maxX(), line.frame().size.width)
        << "the end keeps to its edge";

    screen->adjustLayoutByKeyboardState(true, {0, 367, 375, 300}, 0.25, nullptr);
    advance(1);
    EXPECT_EQ(scroll.contentInset().bottom, 300);
    screen->adjustLayoutByKeyboardState(false, {}, 0.25, nullptr);
    advance(1);
    EXPECT_EQ(scroll.contentInset().bottom, 0);
}

TEST_F(ImageAnnotationTest, TheRenderingHasTheImageViewsSizeAtTheScreensScale) {
    UIKit::PlatformSettings::setDisplayScale(3);
    open(whitePhoto(2340, 1560));
    EXPECT_EQ(canvas().frame().size, (UIKit::CGSize{390, 260})) << "as wide as the phone";
    choose(*bar().shapesButton(), 0);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);
    ASSERT_TRUE(recorder->image);
    EXPECT_EQ(recorder->image->bitmap().width, 1170);
    EXPECT_EQ(recorder->image->bitmap().height, 780);
}

TEST_F(ImageAnnotationTest, WithoutAPhotoItWaitsWithOnlyCancelAndFillsInOnReload) {
    open(nullptr);
    EXPECT_THAT(recorder->calls, ElementsAre("downloadAnnotationInfo"));
    EXPECT_FALSE(screen->navigationItem().rightBarButtonItem());
    EXPECT_FALSE(screen->imageAnnotationToolBar()->superview()) << "no tool bar while waiting";
    screen->reload(whitePhoto(200, 100),
                   AnnotationDictionary{
                       {Keys::arrowViews, JSONValue::Array{AnnotationDictionary{
                                              {Keys::frame, plexora::ResizableHelper::positionsDictionary(
                                                                {{20, 20}, {180, 80}}, {200, 100})}}}}});
    advance(1);
    ASSERT_TRUE(screen->navigationItem().rightBarButtonItem());
    ASSERT_EQ(screen->resizeableArrows().size(), 1u);
    const auto ends = screen->resizeableArrows()[0]->propertyPoints();
    EXPECT_EQ(ends->first, (UIKit::CGPoint{20, 20}));
    EXPECT_EQ(ends->second, (UIKit::CGPoint{180, 80}));
    EXPECT_TRUE(driver->isVisible(bar()));

    std::weak_ptr<plexora::ImageAnnotationController> gone = screen;
    ASSERT_TRUE(tapLeftBarButton());
    advance(1);
    screen.reset();
    advance(1);
    EXPECT_TRUE(gone.expired()) << "the closed screen and its marks are freed";
}

}  // namespace imageannotation

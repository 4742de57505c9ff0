/*
 * Captures a node into an image and checks the image's size, orientation and contents. The first
 * test compares design units with screen pixels on a view with two pixels per unit; the second
 * captures an area larger than the node. Both copy the image's bytes and probe them with pixelOf.
 */
#include <gtest/gtest.h>

#include "engine/2d/LayerColor.h"
#include "engine/2d/NodeCapture.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {

using NodeCaptureTest = RenderFixture;

TEST_F(NodeCaptureTest, CapturesAtDesignSizeOrScreenPixels) {
    useView(400, 200);  // two pixels per unit
    ASSERT_NE(view(), nullptr);
    struct Case {
        NodeCapture::Units units;
        int size;
    };
    for (const Case& c :
         {Case{NodeCapture::Units::Design, 50}, Case{NodeCapture::Units::ScreenPixels, 100}}) {
        Node* parent = Node::create();
        // Both the parent and the card are moved, so the image is right only if it starts at the
        // card's own corner.
        parent->setPosition(30, 10);
        LayerColor* card = LayerColor::create(Color4B::RED, 50, 50);
        card->setPosition(20, 20);
        LayerColor* corner = LayerColor::create(Color4B::BLUE, 10, 10);
        card->addChild(corner);
        parent->addChild(card);

        RefPtr<Image> image(NodeCapture::capture(card, c.units));
        ASSERT_TRUE(image);
        // The RefPtr holds its own reference, so this gives back the one that capture() returned;
        // the image stays alive for the reads below.
        image->release();
        ASSERT_EQ(image->getWidth(), c.size);
        ASSERT_EQ(image->getHeight(), c.size);
        Data data(image->getData(), image->getData() + image->getDataLen());
        int last = c.size - 1;
        int inCorner = c.size / 10;  // 5 units in
        // Image rows count from the top, so the card's lower left corner is at a high row: (5, 44)
        // at size 50.
        EXPECT_TRUE(colorNear(pixelOf(data, c.size, inCorner, last - inCorner), Color4B::BLUE));
        EXPECT_TRUE(colorNear(pixelOf(data, c.size, last - inCorner, inCorner), Color4B::RED));
        EXPECT_TRUE(colorNear(pixelOf(data, c.size, inCorner, inCorner), Color4B::RED));
    }
}

TEST_F(NodeCaptureTest, AreaOutsideTheNodeIsTransparent) {
    LayerColor* card = LayerColor::create(Color4B::GREEN, 10, 10);
    card->setPosition(100, 100);
    // The area spans 95..115 and the card 100..110, so the card fills pixels 5..15 of the 20.
    RefPtr<Image> image(
        NodeCapture::capture(card, NodeCapture::Units::Design, Rect(95, 95, 20, 20)));
    ASSERT_TRUE(image);
    image->release();
    Data data(image->getData(), image->getData() + image->getDataLen());
    EXPECT_TRUE(colorNear(pixelOf(data, 20, 10, 10), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelOf(data, 20, 2, 2), Color4B::TRANSPARENT_BLACK));
    EXPECT_EQ(NodeCapture::capture(nullptr), nullptr);
}

}  // namespace

/*
 * Checks which pictures and nested documents a scan collects from atlases and from both
 * generations of layout documents. Each test writes small files through the fixture, lets the scan
 * fill a PreloadJsonResourceInfo and compares its sets with the exact names expected. The results
 * are read as soon as the scan returns, so the tests step no frames of their own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/preload/PreloadFixture.h"
#include "toolkit/documents/QelDocumentResourceScan.h"

namespace {

using QelDocumentResourceScanTest = PreloadFixture;

TEST_F(QelDocumentResourceScanTest, AtlasPagesFollowAnEmptyLineOnly) {
    writePicture("page1.png", 4, 4);
    writePicture("page2.png", 4, 4);
    writePicture("first.png", 4, 4);
    // first.png exists but has no empty line before it, so it is not taken. page1.png follows a
    // line holding only a carriage return, which counts as empty, and page2.png a plain empty one.
    // absent.png follows an empty line too, but there is no such file, so it is left out.
    folder.write("a.atlas",
                 "first.png\nsize: 4,4\n\r\npage1.png\nsize: 4,4\n\npage2.png\n\n"
                 "absent.png\n");
    PreloadJsonResourceInfo info;
    EXPECT_TRUE(QelDocumentResourceScan::scanAtlas("a.atlas", info));
    EXPECT_EQ(info.images, (std::set<std::string>{"page1.png", "page2.png"}));
    EXPECT_FALSE(QelDocumentResourceScan::scanAtlas("absent.atlas", info));
}

TEST_F(QelDocumentResourceScanTest, EveryKindOfNodeGivesItsPictures) {
    // hidden.png is written as well, so its absence from the result comes from the EditorOnly flag
    // and not from a missing file.
    for (const char* picture : {"sprite.png", "button_n.png", "button_p.png", "view.png",
                                "font.png", "frame.png", "hidden.png"}) {
        writePicture(picture, 2, 2);
    }
    // The font file is empty, so font.png in the expected set is found from the font's own name,
    // not from its contents.
    folder.write("font.fnt", "");
    writeDocument(
        "all.json",
        spriteNode("sprite.png") + "," +
            R"({"ctype":"ButtonObjectData","NormalFileData":{"Path":"button_n.png"},)"
            R"("PressedFileData":{"Path":"button_p.png"}},)"
            R"({"ctype":"ImageViewObjectData","FileData":{"Path":"view.png"}},)"
            R"({"ctype":"TextBMFontObjectData","LabelBMFontFile_CNB":{"Path":"font.fnt"}},)"
            R"({"ctype":"SpriteObjectData","EditorOnly":true,"FileData":{"Path":"hidden.png"}},)" +
            documentNode("nested.json"));
    // A timeline that swaps a picture.
    std::string text = TemporaryFolder::read(folder.path() + "all.json");
    // Into the inner "Content", before the closing braces of it, the outer one and the root.
    text.insert(text.size() - 3, R"(,"Animation":{"Timelines":[{"Property":"FileData",)"
                                 R"("Frames":[{"TextureFile":{"Path":"frame.png"}}]}]})");
    folder.write("all.json", text);

    PreloadJsonResourceInfo info;
    QelDocumentResourceScan::scanDocument("all.json", info);
    EXPECT_EQ(info.images, (std::set<std::string>{"sprite.png", "button_n.png", "button_p.png",
                                                  "view.png", "font.png", "frame.png"}));
    // nested.json is not on disk: a reference to it is enough for it to be reported.
    EXPECT_EQ(info.nestedDocuments, std::set<std::string>{"nested.json"});
}

TEST_F(QelDocumentResourceScanTest, GenerationOneSheetsAndNodes) {
    writePicture("sheet.png", 2, 2);
    writePicture("node.png", 2, 2);
    folder.write("old.json",
                 R"({"textures":["sheet.plist"],"texturesPng":["sheet.png"],)"
                 R"("widgetTree":{"classname":"Panel","children":[)"
                 R"({"classname":"ImageView","options":{"fileNameData":{"path":"node.png"}}}]}})");
    // The same node as in old.json but without the texture lists, so the lists alone account for
    // the different results.
    folder.write("plain.json",
                 R"({"widgetTree":{"classname":"Panel","children":[)"
                 R"({"classname":"ImageView","options":{"fileNameData":{"path":"node.png"}}}]}})");
    PreloadJsonResourceInfo sheets;
    QelDocumentResourceScan::scanDocument("old.json", sheets);
    EXPECT_EQ(sheets.images, std::set<std::string>{"sheet.png"}) << "frame-based: nodes skipped";
    PreloadJsonResourceInfo plain;
    QelDocumentResourceScan::scanDocument("plain.json", plain);
    EXPECT_EQ(plain.images, std::set<std::string>{"node.png"});
}

}  // namespace

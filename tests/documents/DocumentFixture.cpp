/*
 * Gives the document tests a running scene, a temporary content folder with three pictures, and
 * ways to turn layout text into layers on screen. A layout is parsed into entries and the first
 * one is written as JSON, which is either stored in the folder or read straight into a layer. That
 * layer joins the scene and runs for one frame. The constructor adds the folder to the engine's
 * shared search paths, and the destructor removes it and empties the shared texture cache.
 */
#include "tests/documents/DocumentFixture.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/content/ContentPaths.h"
#include "toolkit/documents/QelLayerJson.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/docwriter/DocumentWriter.h"

namespace {

// Four bytes a pixel, all 255, make a plain white opaque picture; 10 x 60 needs 2400 bytes. The
// tests tell pictures apart by their size, not by what they show.
void writePicture(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
    engine::Image image;
    image.initWithRawData(pixels.data(), width, height, false);
    image.saveToFile(path, false);
}

const content::Palette& palette() {
    // Loaded from disk on the first call and then shared by later ones.
    static const content::Palette house =
        content::Palette::load(sourceDir() + "/assets/style/palette.txt");
    return house;
}

}  // namespace

DocumentFixture::DocumentFixture() {
    // Written first so that the pic folder exists when the pictures are saved into it.
    content.write("pic/.keep", "");
    writePicture(content.path() + "pic/a.png", 10, 60);
    writePicture(content.path() + "pic/b.png", 20, 20);
    writePicture(content.path() + "pic/c.png", 30, 10);
    engine::FileUtils::getInstance()->addSearchPath(content.path(), true);
    scene = engine::Scene::create();
    harness.runScene(scene);
}

DocumentFixture::~DocumentFixture() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    std::erase(paths, content.path());
    files->setSearchPaths(paths);
    // The cache is shared between tests, so pictures loaded here must not be left for the next
    // one.
    engine::TextureCache::getInstance()->removeAllTextures();
}

std::string DocumentFixture::write(const std::string& layout) {
    const auto entries = content::RecipeTree::parseText(layout, "test");
    return content::DocumentWriter(palette()).write(entries.at(0));
}

std::string DocumentFixture::writeDocument(const std::string& layout) {
    const auto entries = content::RecipeTree::parseText(layout, "test");
    // The first word after "document" is the path, used both for the file in the content folder
    // and as the result.
    const std::string path = entries.at(0).line.positionalAt(0);
    content.write(path, content::DocumentWriter(palette()).write(entries.at(0)));
    return path;
}

QelLayerJson* DocumentFixture::show(QelLayerJson* layer) {
    // A null layer is passed back untouched, so the calling test can report it.
    if (layer != nullptr) {
        scene->addChild(layer);
        harness.stepFrames(1);
    }
    return layer;
}

QelLayerJson* DocumentFixture::build(const std::string& layout) {
    return show(QelLayerJson::createFromText(write(layout), "game/json/test.json"));
}

QelLayerJson* DocumentFixture::buildText(const std::string& json, const char* name) {
    return show(QelLayerJson::createFromText(json, name));
}

int DocumentFixture::logged(const std::string& part) const {
    // Counts lines, not matches: a line that contains the part twice adds one.
    int count = 0;
    for (const std::string& line : log.lines()) {
        if (line.find(part) != std::string::npos) ++count;
    }
    return count;
}

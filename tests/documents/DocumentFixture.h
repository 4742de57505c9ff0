#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
class Scene;
}
class QelLayerJson;

// A running engine on simulated time with a content folder on the search path holding a few
// pictures ("pic/a.png" 10 x 60, "pic/b.png" 20 x 20, "pic/c.png" 30 x 10). Documents are
// written from layouts by the game's own document writer, so the readers see what the
// editor's exports look like.
class DocumentFixture : public ::testing::Test {
protected:
    DocumentFixture();
    ~DocumentFixture() override;

    // The document JSON of one "document PATH ..." layout (indented by two spaces a level).
    static std::string write(const std::string& layout);
    // Writes the layout's document under its own path in the content folder.
    std::string writeDocument(const std::string& layout);
    // Builds a layout, puts it into the running scene and runs one frame.
    QelLayerJson* build(const std::string& layout);
    // Builds JSON text (any generation) the same way.
    QelLayerJson* buildText(const std::string& json, const char* name = "test.json");
    QelLayerJson* show(QelLayerJson* layer);

    // Lines logged as warnings or errors containing `part`.
    int logged(const std::string& part) const;

    EngineHarness harness;
    TemporaryFolder content;
    LogCapture log;
    engine::Scene* scene = nullptr;
};

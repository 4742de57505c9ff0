/*
 * Streams a posed skeleton as one JSON object, without building a document in memory first.
 * writePose opens the root object and calls one helper per section; each helper writes its own key
 * and a complete value, so it must run while the root object is open. The helpers only read the
 * skeleton, which must therefore be fully posed, with its world transforms up to date, before
 * writePose is called.
 */
#include "PoseWriter.h"

#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>

#include "spine/Attachment.h"
#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/EventData.h"
#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"
#include "spine/SlotData.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::OStreamWrapper>;

// Adds the pairs to the object that is open at the moment, in the order given. Floats are widened
// to double, so 0.1f appears as 0.10000000149011612 and not as 0.1.
void writeNumbers(Writer& out, std::initializer_list<std::pair<const char*, float>> values) {
    for (const auto& [key, value] : values) {
        out.Key(key);
        out.Double(value);
    }
}

void writeBones(Writer& out, const spine::Skeleton& skeleton) {
    out.Key("bones");
    out.StartArray();
    // Inactive bones are listed as well, with "active" false, so the array always matches the
    // skeleton's bone list.
    for (const auto& bone : skeleton.getBones()) {
        out.StartObject();
        out.Key("name");
        out.String(bone->getData().name.c_str());
        out.Key("active");
        out.Bool(bone->isActive());
        writeNumbers(out, {{"a", bone->getA()},
                           {"b", bone->getB()},
                           {"c", bone->getC()},
                           {"d", bone->getD()},
                           {"worldX", bone->getWorldX()},
                           {"worldY", bone->getWorldY()}});
        out.EndObject();
    }
    out.EndArray();
}

void writeSlots(Writer& out, const spine::Skeleton& skeleton) {
    out.Key("slots");
    out.StartArray();
    for (const auto& slot : skeleton.getSlots()) {
        out.StartObject();
        out.Key("name");
        out.String(slot->getData().name.c_str());
        out.Key("attachment");
        // An empty slot gets an explicit null, so every slot object has the same keys.
        if (slot->getAttachment()) {
            out.String(slot->getAttachment()->getName().c_str());
        } else {
            out.Null();
        }
        out.Key("color");
        out.StartObject();
        const spine::Color& c = slot->color;
        writeNumbers(out, {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
        out.EndObject();
        out.Key("dark");
        // The data decides whether a dark color applies; slot->darkColor is read only then. Its
        // alpha is left out.
        if (slot->getData().hasDarkColor) {
            const spine::Color& dark = slot->darkColor;
            out.StartObject();
            writeNumbers(out, {{"r", dark.r}, {"g", dark.g}, {"b", dark.b}});
            out.EndObject();
        } else {
            out.Null();
        }
        out.EndObject();
    }
    out.EndArray();
}

// Names only: the slots are described in full under "slots", in the order of getSlots(), while
// this list gives the order in which they are drawn.
void writeDrawOrder(Writer& out, const spine::Skeleton& skeleton) {
    out.Key("drawOrder");
    out.StartArray();
    for (const spine::Slot* slot : skeleton.getDrawOrder())
        out.String(slot->getData().name.c_str());
    out.EndArray();
}

void writeEvents(Writer& out, const std::vector<spine::Event>& events) {
    out.Key("events");
    out.StartArray();
    // Events keep the order in which they were collected. Name and audio path come from the shared
    // event data, the time and the values from the single event, so the data must still be alive
    // here.
    for (const spine::Event& event : events) {
        out.StartObject();
        out.Key("name");
        out.String(event.data->name.c_str());
        writeNumbers(out, {{"time", event.time}});
        out.Key("int");
        out.Int(event.intValue);
        writeNumbers(out, {{"float", event.floatValue}});
        out.Key("string");
        out.String(event.stringValue.c_str());
        // Volume and balance mean something only for events with a sound.
        if (!event.data->audioPath.empty()) {
            out.Key("audio");
            out.String(event.data->audioPath.c_str());
            writeNumbers(out, {{"volume", event.volume}, {"balance", event.balance}});
        }
        out.EndObject();
    }
    out.EndArray();
}

// World vertices of the region or mesh a slot shows; empty for anything else.
std::vector<float> worldVertices(const spine::Slot& slot) {
    const spine::Attachment* attachment = slot.getAttachment();
    std::vector<float> vertices;
    // A slot on an inactive bone counts as showing nothing, even when it has an attachment.
    if (!attachment || !slot.getBone().isActive()) return vertices;
    if (attachment->getType() == spine::AttachmentType::Region) {
        // A region has four corners with x and y each, so 8 floats, written from offset 0 with a
        // stride of 2.
        vertices.resize(8);
        static_cast<const spine::RegionAttachment*>(attachment)
            ->computeWorldVertices(slot.getBone(), vertices.data(), 0, 2);
    } else if (attachment->getType() == spine::AttachmentType::Mesh) {
        // The type test above is what makes this cast valid. The mesh takes the slot and not just
        // its bone, and the buffer must have the length the mesh reports before it is filled.
        const auto* mesh = static_cast<const spine::MeshAttachment*>(attachment);
        vertices.resize(mesh->getWorldVerticesLength());
        mesh->computeWorldVertices(slot, vertices.data());
    }
    return vertices;
}

void writeVertices(Writer& out, const spine::Skeleton& skeleton) {
    out.Key("vertices");
    out.StartObject();
    for (const auto& slot : skeleton.getSlots()) {
        std::vector<float> vertices = worldVertices(*slot);
        // Slots without vertices are left out, so a missing key means that the slot shows no
        // region or mesh.
        if (vertices.empty()) continue;
        out.Key(slot->getData().name.c_str());
        out.StartArray();
        for (float value : vertices) out.Double(value);
        out.EndArray();
    }
    out.EndObject();
}

}  // namespace

// The sections go out in a fixed order, which keeps the output of two runs easy to compare. The
// final newline is written to the stream directly, after the JSON is complete.
void writePose(std::ostream& stream, const spine::Skeleton& skeleton,
               const std::vector<spine::Event>& events) {
    rapidjson::OStreamWrapper wrapper(stream);
    Writer out(wrapper);
    out.StartObject();
    writeBones(out, skeleton);
    writeSlots(out, skeleton);
    writeDrawOrder(out, skeleton);
    writeEvents(out, events);
    writeVertices(out, skeleton);
    out.EndObject();
    stream << "\n";
}

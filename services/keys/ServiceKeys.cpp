/*
 * Keeps the service keys in one lazily filled slot, beside the path of the file they come from.
 * Get fills an empty slot, going through Load when a path is set; UseFile and ResetForTests only
 * empty it, which leaves the reading to the next Get.
 */
#include "services/keys/ServiceKeys.h"

#include "engine/core/Console.h"
#include "engine/platform/FileSystem.h"
#include "engine/serialization/JsonCodec.h"
#include "engine/serialization/JsonValue.h"

#include <exception>
#include <memory>

namespace
{
// A function-local static is built on first use, so it is ready even for a call made while other
// globals are being initialized.
std::unique_ptr<ServiceKeys>& Slot()
{
    static std::unique_ptr<ServiceKeys> keys;
    return keys;
}

std::string& BuildFile()
{
    static std::string path;
    return path;
}

// Only a JSON text counts: a number such as 42 reads as empty, not as "42".
std::string Member(const engine::JsonValue& root, const char* name)
{
    const engine::JsonValue* value = root.Find(name);
    return value && value->GetKind() == engine::JsonValue::Kind::String ? value->AsString() : std::string();
}
} // namespace

const ServiceKeys& ServiceKeys::Get()
{
    // An empty slot means "not read yet". A failed Load still leaves a set of empty keys in the
    // slot, so later calls neither read the file again nor repeat the error line.
    if (!Slot())
    {
        const std::string path = BuildFile();
        if (path.empty())
            Slot() = std::make_unique<ServiceKeys>();
        else
            Load(path);
    }
    return *Slot();
}

void ServiceKeys::UseFile(std::string path)
{
    BuildFile() = std::move(path);
    // Destroys the current keys, so a reference taken from Get earlier must not be used after
    // this.
    Slot().reset();
}

bool ServiceKeys::Load(const std::string& path)
{
    // Comes before the first read, so each early return below leaves empty keys instead of the
    // previous file's, and Get has an object to return.
    Slot() = std::make_unique<ServiceKeys>();
    std::string text;
    if (!engine::FileSystem::ReadTextFile(path, text))
    {
        engine::Console::LogError("Service keys: cannot read " + path + "; the services start without keys");
        return false;
    }
    engine::JsonValue root;
    try
    {
        root = engine::JsonCodec::FromText(text);
    }
    catch (const std::exception& e)
    {
        // The parser's message quotes no text of the file, so no key reaches the console.
        engine::Console::LogError("Service keys: " + path + " is not JSON (" + e.what() +
                                  "); the services start without keys");
        return false;
    }
    if (root.GetKind() != engine::JsonValue::Kind::Object)
    {
        engine::Console::LogError("Service keys: " + path +
                                  " is not a JSON object; the services start without keys");
        return false;
    }
    ServiceKeys& keys = *Slot();
    keys.amplitudeAndroidKey = Member(root, "amplitudeAndroidKey");
    keys.amplitudeIosKey = Member(root, "amplitudeIosKey");
    keys.eventsHost = Member(root, "eventsHost");
    keys.eventsDevHost = Member(root, "eventsDevHost");
    keys.appsflyerDeveloperKey = Member(root, "appsflyerDeveloperKey");
    keys.adjustToken = Member(root, "adjustToken");
    keys.devToDevAppId = Member(root, "devToDevAppId");
    keys.devToDevAppSecret = Member(root, "devToDevAppSecret");
    keys.tenjinApiKey = Member(root, "tenjinApiKey");
    keys.adsAppKey = Member(root, "adsAppKey");
    return true;
}

void ServiceKeys::ResetForTests()
{
    Slot().reset();
}

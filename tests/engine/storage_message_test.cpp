// The secure storage channel's messages: what the application composes is what the plug-in
// reads, and a message of another form is refused.
#include <gtest/gtest.h>

#include "engine/plugins/plugin_channels.h"

namespace tessaline::plugin_channels {
namespace {

// The cases hold the edges of the form: an empty key, a write whose value is empty, and a value
// with line breaks of its own, the last one included, which must come back unchanged.
TEST(StorageMessage, ComposedMessagesReadBackAsTheirRequest) {
    struct Case {
        std::string message;
        bool write;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {storageReadMessage("qx.lang.v1"), false, "qx.lang.v1", ""},
        {storageWriteMessage("qx.lang.v1", "de"), true, "qx.lang.v1", "de"},
        {storageWriteMessage("k", ""), true, "k", ""},
        {storageWriteMessage("k", "two\nlines\n"), true, "k", "two\nlines\n"},
        {storageReadMessage(""), false, "", ""},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.message);
        const auto request = parseStorageMessage(expected.message);
        // A refusal ends the test here, because the checks below dereference the request.
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->write, expected.write);
        EXPECT_EQ(request->key, expected.key);
        EXPECT_EQ(request->value, expected.value);
    }
}

TEST(StorageMessage, OtherFormsAreRefused) {
    // A write with no value part is refused, though a write of an empty value is accepted above.
    // The command must also match in case.
    for (const char* message :
         {"", "read", "write\nkey-without-value", "read\nkey\nmore", "delete\nkey", "READ\nkey"}) {
        SCOPED_TRACE(message);
        EXPECT_FALSE(parseStorageMessage(message).has_value());
    }
}

}  // namespace
}  // namespace tessaline::plugin_channels

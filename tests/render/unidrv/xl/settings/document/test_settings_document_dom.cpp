// DOM helpers of the settings document: finding children by name, the `value` and `locked`
// attributes, and their limits.
#include <gtest/gtest.h>

#include <string>

#include "settings/document/settings_dom.h"
#include "settings/document/settings_schema.h"
#include "settings_document_fixture.h"
#include "win/strsafe.h"

namespace {

using settingstest::AttributeOf;
using settingstest::ElementAt;
using settingstest::LoadDocumentElement;
using settingstest::Narrow;
using settingstest::XmlOf;

// Checks the settings DOM helpers one at a time on small documents built in memory. A test loads
// its XML, calls a helper on the root or on an element found by path, and reads the outcome back
// through the fixture's AttributeOf and XmlOf, where "(none)" stands for an absent attribute. The
// reading helpers fill a buffer of the caller, so the tests preset that buffer to tell an
// untouched one from an emptied one. The writing helpers are held to the same limits, so that what
// is written can be read back whole.
TEST(SettingsDocumentFindChild, MatchesDirectChildrenByNameInAnyCaseAndTakesTheLast)
{
    DomRef<IXMLDOMElement> root = LoadDocumentElement(
        u"<Settings>"
        u"<Quality id='1'><Resolution id='nested'/></Quality>"
        u"<!--Copies-->text"
        u"<quality id='2'/>"
        u"<Copies id='3'/>"
        u"<empty/>"
        u"</Settings>");
    ASSERT_TRUE(root);
    struct Case {
        const char16_t* name;
        const char16_t* id;  // null: nothing found
    };
    const Case cases[] = {
        {u"Quality", u"2"},      // repeated: the last one, whatever its case
        {u"QUALITY", u"2"},
        {u"copies", u"3"},
        {u"Resolution", nullptr},  // below a child, not a child
        {u"#comment", nullptr},    // nodes that are not elements
        {u"#text", nullptr},
        {u"Quali", nullptr},
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        DomRef<IXMLDOMElement> found(FindChildElement(root.get(), c.name));
        if (c.id == nullptr) {
            EXPECT_FALSE(found) << Narrow(c.name);
        } else {
            // The id shows which of two matching elements came back: "Quality" gives 2, the later
            // one spelled in lower case, and not the exact match with id 1.
            EXPECT_EQ(std::u16string(c.id), AttributeOf(found.get(), u"id")) << Narrow(c.name);
        }
    }
    // An element without children, a null parent and a null name must all end in null, so callers
    // can chain lookups without a check between them.
    DomRef<IXMLDOMElement> empty = ElementAt(root.get(), u"empty");
    EXPECT_FALSE(DomRef<IXMLDOMElement>(FindChildElement(empty.get(), u"anything")));
    EXPECT_FALSE(DomRef<IXMLDOMElement>(FindChildElement(nullptr, u"Quality")));
    EXPECT_FALSE(DomRef<IXMLDOMElement>(FindChildElement(root.get(), nullptr)));
}

TEST(SettingsDocumentAppendChild, AppendsAtTheEndSpelledAsGiven)
{
    DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings><A/></Settings>");
    ASSERT_TRUE(root);
    DomRef<IXMLDOMElement> added(AppendChildElement(root.get(), u"PaperSettings"));
    ASSERT_TRUE(added);
    // The text goes in unescaped. The markup characters become entities only in the serialized
    // XML, which the next check compares as a whole, together with the position after A.
    AppendChildWithValue(added.get(), u"PaperSize", u"Letter & <Legal>");
    EXPECT_EQ(u"<Settings><A/><PaperSettings><PaperSize value=\"Letter &amp; &lt;Legal&gt;\"/></PaperSettings>"
              u"</Settings>",
              XmlOf(root.get()));
    EXPECT_FALSE(DomRef<IXMLDOMElement>(AppendChildElement(nullptr, u"X")));
}

TEST(SettingsDocumentValueAttribute, TakesAtMost249CharactersOfTheLastValueInAnyCase)
{
    // 300 characters are more than the 249 that may be taken, so this text shows a value cut short
    // rather than one refused.
    const std::u16string longText(300, u'x');
    struct Case {
        std::u16string attributes;
        // The size counts the terminator: 4 leaves room for "Let" and the closing null.
        size_t bufferChars;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"value='Letter'", kSettingsTextCapacity, u"Letter"},
        {u"VALUE='Letter'", kSettingsTextCapacity, u"Letter"},
        {u"value='a' Value='b'", kSettingsTextCapacity, u"b"},  // the last in any case
        {u"value=''", kSettingsTextCapacity, u""},
        {u"value='" + longText + u"'", kSettingsTextCapacity, std::u16string(249, u'x')},
        {u"value='" + std::u16string(249, u'y') + u"'", kSettingsTextCapacity, std::u16string(249, u'y')},
        {u"value='Letter'", 4, u"Let"},  // a shorter buffer bounds the copy
        {u"values='Letter'", kSettingsTextCapacity, u"kept"},  // no such attribute: the buffer stays
        {u"", kSettingsTextCapacity, u"kept"},
    };
    for (const Case& c : cases) {
        DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings><E " + c.attributes + u"/></Settings>");
        ASSERT_TRUE(root);
        DomRef<IXMLDOMElement> element = ElementAt(root.get(), u"E");
        WCHAR buffer[kSettingsTextCapacity];
        // The preset word separates two outcomes: value='' empties the buffer, while a missing
        // attribute leaves "kept" in it.
        StringCchCopyW(buffer, kSettingsTextCapacity, u"kept");
        GetValueAttribute(element.get(), buffer, c.bufferChars);
        EXPECT_EQ(c.expected, std::u16string(buffer)) << Narrow(c.attributes).substr(0, 40);

        // The first call has already left its result here. Without a new preset the second check
        // would pass even if GetChildValue wrote nothing.
        StringCchCopyW(buffer, kSettingsTextCapacity, u"kept");
        // The element is named E and asked for as "e", so the lookup through the parent has to
        // ignore case as FindChildElement does.
        GetChildValue(root.get(), u"e", buffer, c.bufferChars);
        EXPECT_EQ(c.expected, std::u16string(buffer)) << Narrow(c.attributes).substr(0, 40);
    }
}

TEST(SettingsDocumentValueAttribute, MissingElementsLeaveTheBufferAlone)
{
    DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings><E value='x'/></Settings>");
    ASSERT_TRUE(root);
    WCHAR buffer[kSettingsTextCapacity] = u"kept";
    GetValueAttribute(nullptr, buffer, kSettingsTextCapacity);
    GetChildValue(root.get(), u"Missing", buffer, kSettingsTextCapacity);
    GetChildValue(nullptr, u"E", buffer, kSettingsTextCapacity);
    // One check serves all three calls above, as a write by any of them would replace the word.
    EXPECT_EQ(u"kept", std::u16string(buffer));
    SetValueAttribute(nullptr, u"x");  // nothing to write on
}

TEST(SettingsDocumentValueAttribute, WritesOnlyWhatAnImportTakesBackWhole)
{
    struct Case {
        const char* what;
        std::u16string text;
        bool written;
    };
    // The length rows sit on both sides of the limit: 249 characters are what a read returns, so
    // 250 would come back cut. The surrogate rows do the same for pairing: D834 DD1E is a valid
    // pair, while E000 lies just past the low surrogates, which end at DFFF, and so completes
    // none.
    const Case cases[] = {
        {"tab, line feed and return", u"a\tb\nc\rd", true},
        {"a surrogate pair", u"clef \xD834\xDD1E", true},
        {"249 characters", std::u16string(249, u'x'), true},
        {"250 characters", std::u16string(250, u'x'), false},
        {"U+0001", u"Box\u0001", false},
        {"U+000C", u"tag\u000C", false},
        {"U+FFFE", u"a\xFFFE", false},
        {"U+FFFF", u"a\xFFFF", false},
        {"a lone high surrogate", u"a\xD800", false},
        {"a high surrogate before U+E000", u"a\xD800\xE000", false},
        {"a lone low surrogate", u"\xDC00" u"a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings/>");
        ASSERT_TRUE(root);
        AppendChildWithValue(root.get(), u"E", c.text.c_str());
        DomRef<IXMLDOMElement> element = ElementAt(root.get(), u"E");
        ASSERT_TRUE(element) << "the element stays either way";
        // A refused text is dropped whole. The element then carries no value attribute at all, not
        // an empty or shortened one.
        EXPECT_EQ(c.written ? c.text : u"(none)", AttributeOf(element.get(), u"value"));
    }
}

TEST(SettingsDocumentLockedAttribute, OnlyTheThreeExactWordsAreWritten)
{
    struct Case {
        const char16_t* word;
        const char16_t* written;
    };
    const Case cases[] = {
        {u"unlocked", u"unlocked"}, {u"global", u"global"}, {u"local", u"local"}, {u"Global", u"(none)"},
        {u"LOCAL", u"(none)"},      {u"locked", u"(none)"}, {u"", u"(none)"},     {nullptr, u"(none)"},
    };
    for (const Case& c : cases) {
        // A new element for each word, so that no attribute written by an earlier case can be read
        // here.
        DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<E/>");
        ASSERT_TRUE(root);
        WriteLockedAttribute(root.get(), c.word);
        EXPECT_EQ(std::u16string(c.written), AttributeOf(root.get(), u"locked"))
            << (c.word ? Narrow(c.word) : "null");
    }
    WriteLockedAttribute(nullptr, u"global");
}

TEST(SettingsDocumentLockedAttribute, CountsOnlyExactlyGlobalOrLocalAsLocked)
{
    struct Case {
        const char16_t* attributes;
        // What the buffer holds before the call. It matters only where the element has no locked
        // attribute.
        const char16_t* before;
        bool locked;
        const char16_t* after;
    };
    const Case cases[] = {
        {u"locked='global'", u"", true, u"global"},
        {u"LOCKED='local'", u"", true, u"local"},
        {u"locked='Global'", u"", false, u"Global"},
        {u"locked='unlocked'", u"global", false, u"unlocked"},
        {u"locked='global' Locked='nope'", u"", false, u"nope"},  // the last in any case
        // No attribute: the buffer keeps what it held and is judged as it stands.
        {u"value='x'", u"local", true, u"local"},
        {u"value='x'", u"", false, u""},
    };
    for (const Case& c : cases) {
        DomRef<IXMLDOMElement> root = LoadDocumentElement(std::u16string(u"<E ") + c.attributes + u"/>");
        ASSERT_TRUE(root);
        WCHAR buffer[kSettingsTextCapacity];
        StringCchCopyW(buffer, kSettingsTextCapacity, c.before);
        // The result follows the text in the buffer after the read. For value='x' that is still
        // the preset word, so "local" counts as locked and an empty buffer does not.
        EXPECT_EQ(c.locked, ReadLockedAttribute(root.get(), buffer, kSettingsTextCapacity)) << Narrow(c.attributes);
        EXPECT_EQ(std::u16string(c.after), std::u16string(buffer)) << Narrow(c.attributes);
    }
}

TEST(SettingsDocumentLockedAttribute, WithoutAnElementTheBufferIsJudgedAndWithoutABufferNothingIsLocked)
{
    WCHAR buffer[kSettingsTextCapacity] = u"global";
    EXPECT_TRUE(ReadLockedAttribute(nullptr, buffer, kSettingsTextCapacity));
    // The whole word has to match: a text that merely starts with "global" is not a lock.
    StringCchCopyW(buffer, kSettingsTextCapacity, u"globalx");
    EXPECT_FALSE(ReadLockedAttribute(nullptr, buffer, kSettingsTextCapacity));
    // Judged no further than the buffer's length: "global" does not fit in 3 characters.
    StringCchCopyW(buffer, kSettingsTextCapacity, u"global");
    EXPECT_FALSE(ReadLockedAttribute(nullptr, buffer, 3));

    DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<E locked='global'/>");
    ASSERT_TRUE(root);
    // The element does say "global", but without a buffer there is no text to judge, and the
    // answer is not locked.
    EXPECT_FALSE(ReadLockedAttribute(root.get(), nullptr, kSettingsTextCapacity));
}

}  // namespace

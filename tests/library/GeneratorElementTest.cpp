// The pieces every object element is made of: escaped values, the generic attributes,
// text blocks, the database-specific strings, and texts that must survive the file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/expr/ExprParser.h"

namespace {

using qxtest::Fragment;
using qxtest::Make;

// Decimal text of a count, widened to unsigned long before the conversion; the tests use it for
// uid attributes and for the suffix that keeps server names apart.
VxString Num(uint32_t n) { return BaseStringUtil::StringFrom(static_cast<unsigned long>(n)); }

// The whole element of a catalog, which has no attributes or children of its own.
VxString CatalogElement(const VxString& genericAttributes, const VxString& descriptionBlock = u"") {
    // The Description element is always written, even when empty. For example, attributes u"
    // name=\"K\"" with no block give "<PhysicalCatalog
    // name=\"K\">\n<Description></Description>\n</PhysicalCatalog>\n\n".
    return u"<PhysicalCatalog" + genericAttributes + u">\n<Description>" + descriptionBlock +
           u"</Description>\n</PhysicalCatalog>\n\n";
}

// What the reader makes of a text block: carriage returns gone, each line feed a
// carriage return and a line feed.
VxString AsReadBack(VxString text) {
    // The order of the two steps matters. "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    // Swapped, the line feed step would give "a\r\r\nb\r\nc", and stripping returns would then
    // leave only bare line feeds.
    BaseStringUtil::ReplacePatternInString(text, u"\r", VxString());
    BaseStringUtil::ReplacePatternInString(text, u"\n", u"\r\n");
    return text;
}

}  // namespace

// Only the five XML specials change. An existing entity such as "&amp;" is escaped again, and line
// feeds, returns, tabs and characters beyond ASCII pass untouched, so the &#10;-style references
// in the next test are made somewhere other than this call.
TEST(GeneratorElements, EscapeReplacesExactlyFiveCharacters) {
    ARpGateway gateway;
    VxString output;
    // The generator is built with an output string, but only EscapeXMLChars is called, so nothing
    // is written to it.
    QuorvexGenerator generator(&gateway, output, RenameMap());
    const std::pair<VxString, VxString> cases[] = {
        {u"\"'&<>", u"&quot;&apos;&amp;&lt;&gt;"},
        {u"a<b>&amp;", u"a&lt;b&gt;&amp;amp;"},
        {u"plain text", u"plain text"},
        {u"line\nfeed\rreturn\ttab", u"line\nfeed\rreturn\ttab"},
        {u"\u00e9\u4e2d\U0001F600", u"\u00e9\u4e2d\U0001F600"},
        {u"", u""},
    };
    // On failure the message shows the input converted to UTF-8.
    for (const auto& [value, escaped] : cases) EXPECT_EQ(generator.EscapeXMLChars(value), escaped) << VxToUtf8(value);
}

TEST(GeneratorElements, GenericAttributesFollowNameParentIdentityAndIcon) {
    ARpGateway gateway;
    struct Case {
        const char* what;
        // build fills its argument with the exact attribute text expected and returns the object
        // under test; the order is name, parentName, parentId, parentUid, id, uid, then iconIndex.
        std::function<Ref<ARpObject>(VxString&)> build;  // the object, and its generic attributes
    };
    const Case cases[] = {
        {"catalog in a database",
         [&](VxString& attrs) {
             Ref<ADatabase> db = Make<ADatabase>(gateway, u"D");
             Ref<ACatalog> catalog = Make<ACatalog>(gateway, u"K");
             catalog->SetDatabase(db);
             // The container's name is wrapped in escaped quotes inside parentName, while the
             // object's own name is written bare.
             attrs = u" name=\"K\" parentName=\"&quot;D&quot;\" parentId=\"" + db->GetID().ToString() +
                     u"\" parentUid=\"" + Num(db->GetUniqueNum()) + u"\" id=\"" + catalog->GetID().ToString() +
                     u"\" uid=\"" + Num(catalog->GetUniqueNum()) + u"\"";
             return catalog;
         }},
        {"no name and no parent",
         [&](VxString& attrs) {
             // Made straight from the gateway so no name is ever set; the expected text then holds
             // neither a name nor any parent attribute, only id and uid.
             Ref<ACatalog> catalog(gateway.CreateObject(3025));  // never named
             attrs = u" id=\"" + catalog->GetID().ToString() + u"\" uid=\"" + Num(catalog->GetUniqueNum()) + u"\"";
             return catalog;
         }},
        {"special characters in the name and the container's name",
         [&](VxString& attrs) {
             Ref<ADatabase> db = Make<ADatabase>(gateway, u"R&D");
             // The name carries all five specials plus a line feed, tab and return, which must
             // come out as &#10;, &#9; and &#13;.
             Ref<ACatalog> catalog = Make<ACatalog>(gateway, u"a\"b'c&d<e>f\ng\th\ri");
             catalog->SetDatabase(db);
             // Whitespace other than the blank is a reference, or a reader would make a blank of it.
             attrs =
                 u" name=\"a&quot;b&apos;c&amp;d&lt;e&gt;f&#10;g&#9;h&#13;i\" parentName=\"&quot;R&amp;D&quot;\" "
                 u"parentId=\"" +
                 db->GetID().ToString() + u"\" parentUid=\"" + Num(db->GetUniqueNum()) + u"\" id=\"" +
                 catalog->GetID().ToString() + u"\" uid=\"" + Num(catalog->GetUniqueNum()) + u"\"";
             return catalog;
         }},
        {"largest icon index",
         [&](VxString& attrs) {
             Ref<ACatalog> catalog = Make<ACatalog>(gateway, u"I");
             // iconIndex is written after uid; 65535 is the largest value tried.
             catalog->SetIconIndex(65535);
             attrs = u" name=\"I\" id=\"" + catalog->GetID().ToString() + u"\" uid=\"" + Num(catalog->GetUniqueNum()) +
                     u"\" iconIndex=\"65535\"";
             return catalog;
         }},
    };
    for (const Case& c : cases) {
        VxString attrs;
        // attrs starts empty for each case and is filled by build before the comparison.
        Ref<ARpObject> object = c.build(attrs);
        // Fragment writes just the given objects, so the whole catalog element can be compared
        // character for character.
        EXPECT_EQ(Fragment(gateway, {object}), CatalogElement(attrs)) << c.what;
    }

    // A schema two levels down: the container's name has two parts; one missing level
    // stands as an empty part.
    Ref<ADatabase> db = Make<ADatabase>(gateway, u"DB");
    Ref<ACatalog> catalog = Make<ACatalog>(gateway, u"CAT");
    catalog->SetDatabase(db);
    Ref<ASchema> inCatalog = Make<ASchema>(gateway, u"S1");
    inCatalog->SetParentFolder(catalog);
    Ref<ASchema> inDatabase = Make<ASchema>(gateway, u"S2");
    inDatabase->SetParentFolder(db);
    // The surrounding blanks make find match the complete attribute. For S1 the value is
    // "DB"."CAT"; S2 sits directly in the database, so its catalog part is the empty "".
    EXPECT_NE(Fragment(gateway, {inCatalog}).find(u" parentName=\"&quot;DB&quot;.&quot;CAT&quot;\" "), VxString::npos);
    EXPECT_NE(Fragment(gateway, {inDatabase}).find(u" parentName=\"&quot;DB&quot;.&quot;&quot;\" "), VxString::npos);
}

// kReadable is the default and writes nothing. A mask of 0 writes isDefaultReadable="false". The
// expected lists show kDeleteable also yields isDefaultReadWriteable, and kAll yields four flags
// in the fixed order ReadWriteable, Grantable, All, Deleteable.
TEST(GeneratorElements, PrivilegeFlagsAreWrittenOnlyWhereTheyDepartFromReadable) {
    ARpGateway gateway;
    const std::pair<uint16_t, VxString> cases[] = {
        {ARpObject::kReadable, u""},
        {0, u" isDefaultReadable=\"false\""},
        {ARpObject::kReadWriteable, u" isDefaultReadWriteable=\"true\""},
        {ARpObject::kDeleteable, u" isDefaultReadWriteable=\"true\" isDefaultDeleteable=\"true\""},
        {ARpObject::kGrantable,
         u" isDefaultReadWriteable=\"true\" isDefaultGrantable=\"true\" isDefaultDeleteable=\"true\""},
        {ARpObject::kAll,
         u" isDefaultReadWriteable=\"true\" isDefaultGrantable=\"true\" isDefaultAll=\"true\" "
         u"isDefaultDeleteable=\"true\""},
    };
    for (const auto& [mask, flags] : cases) {
        // A fresh catalog for each mask, so no earlier case's privileges carry over.
        Ref<ACatalog> catalog = Make<ACatalog>(gateway, u"P");
        catalog->SetDefaultPrivileges(mask);
        const VxString attrs =
            u" name=\"P\" id=\"" + catalog->GetID().ToString() + u"\" uid=\"" + Num(catalog->GetUniqueNum()) + u"\"";
        EXPECT_EQ(Fragment(gateway, {catalog}), CatalogElement(attrs + flags)) << "mask " << mask;
    }
}

TEST(GeneratorElements, TextBlocksDropCarriageReturnsAndSplitAroundTheSectionEnd) {
    ARpGateway gateway;
    const std::pair<VxString, VxString> cases[] = {
        {u"a\r\nb", u"<![CDATA[a\nb]]>"},
        {u"", u""},
        {u"\r\r", u""},
        {u"<&>\"'", u"<![CDATA[<&>\"']]>"},
        {u"x]]>y", u"<![CDATA[x]]]]><![CDATA[>y]]>"},
        {u"]]>]]>", u"<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {u"]]\r>", u"<![CDATA[]]]]><![CDATA[>]]>"},              // the end mark only forms once the return is gone
        {u"\u4e2d\U0001F600", u"<![CDATA[\u4e2d\U0001F600]]>"},  // kept as they are until the file
    };
    for (const auto& [text, block] : cases) {
        // Unnamed, so the attributes are just id and uid. An empty text, or one made only of
        // returns, yields no CDATA section at all.
        Ref<ACatalog> catalog(gateway.CreateObject(3025));  // never named: no name attribute
        catalog->SetDescription(text);
        const VxString attrs =
            u" id=\"" + catalog->GetID().ToString() + u"\" uid=\"" + Num(catalog->GetUniqueNum()) + u"\"";
        EXPECT_EQ(Fragment(gateway, {catalog}), CatalogElement(attrs, block)) << VxToUtf8(text);
    }
}

TEST(GeneratorElements, DbMapListsItemsInTypeOrderAndHoldsNoTypeWithoutAWord) {
    ARpGateway gateway;
    Ref<ADatabase> db = Make<ADatabase>(gateway, u"D");
    Ref<ATable> table = Make<ATable>(gateway, u"T");
    table->SetParentFolder(db);
    // dbMapOf sets the strings on the table, writes it, and cuts out the DBMap element through its
    // closing line. It returns empty when the writer put no DBMap in the text.
    auto dbMapOf = [&](const DbSpecificStrings& strings) {
        table->SetDbSpecificStrings(strings);
        const VxString text = Fragment(gateway, {table});
        const size_t begin = text.find(u"<DBMap>");
        if (begin == VxString::npos) return VxString();
        const VxString end = u"</DBMap>\n";
        return text.substr(begin, text.find(end) + end.size() - begin);
    };

    // The types are given SQLServer2005 first, but the items come out ODBC200 first. Each value is
    // a text block with its returns dropped, so "one\r\nx" becomes "one\nx".
    EXPECT_EQ(dbMapOf({{ServerInfo::kSQLServer2005, u"two"}, {ServerInfo::kODBC200, u"one\r\nx"}}),
              u"<DBMap>\n"
              u"<Item name=\"ODBC200\">\n<Value><![CDATA[one\nx]]></Value>\n</Item>\n"
              u"<Item name=\"SQLServer2005\">\n<Value><![CDATA[two]]></Value>\n</Item>\n"
              u"</DBMap>\n");
    // An empty value still makes an item, with an empty Value and no CDATA section.
    EXPECT_EQ(dbMapOf({{ServerInfo::kDunvik, u""}}),
              u"<DBMap>\n<Item name=\"Dunvik\">\n<Value></Value>\n</Item>\n</DBMap>\n");
    // An empty map writes no DBMap element at all.
    EXPECT_EQ(dbMapOf({}), u"");

    // A database type without a word is refused where the map is set: the table keeps the
    // map it had, and the writer never meets such a type.
    table->SetDbSpecificStrings({{ServerInfo::kODBC200, u"a"}});
    // The whole map is refused when any one type in it is invalid, and the refusal is an
    // ErrorMessage exception.
    EXPECT_THROW(table->SetDbSpecificStrings(
                     {{ServerInfo::kODBC200, u"a"}, {static_cast<ServerInfo::TargetType>(37), u"b"}}),
                 ErrorMessage);
    EXPECT_EQ(dbMapOf({{ServerInfo::kODBC200, u"a"}}),
              u"<DBMap>\n<Item name=\"ODBC200\">\n<Value><![CDATA[a]]></Value>\n</Item>\n</DBMap>\n");
}

// Every text reaches the file in ISO-8859-1 and reads back as it was written.
TEST(GeneratorElements, TextsSurviveTheFileRoad) {
    // The texts mix line ends, section end marks split in odd places, Latin-1 characters,
    // characters beyond Latin-1 (some needing surrogate pairs), XML specials and a tab.
    const VxString texts[] = {
        u"plain",
        u"a\r\nb\nc",
        u"",
        u"x]]>y",
        u"]]>]]>",
        u"ends with ]]",
        u"\u00e9 \u00fc \u00ff \u00a9",
        u"\u4e2d\u6587",
        u"\U0001F600",
        u"a]]\u4e2d>b",
        u"\u4e2d]]>\u4e2d",
        u"]]><![CDATA[\u4e2d",
        u"<&>\"'",
        u"tab\there",
    };
    ARpGateway gateway;
    std::vector<Ref<ALdapServer>> servers;
    for (const VxString& text : texts) {
        // Each name differs by its index suffix. It also holds characters beyond Latin-1 and an
        // ampersand, so the name attribute exercises both escapes.
        Ref<ALdapServer> server = Make<ALdapServer>(gateway, u"S \u4e2d\U0001F600\u00e9&" + Num(servers.size()));
        server->SetDescription(text);
        // An attribute value, unlike the description, must come back exactly, so line ends and
        // tabs there rely on the character references.
        server->SetHostName(text);  // an attribute value, line ends and tabs included
        servers.push_back(server);
    }
    Ref<ADatabase> db = Make<ADatabase>(gateway, u"D");
    Ref<ATable> table = Make<ATable>(gateway, u"T");
    table->SetParentFolder(db);
    const DbSpecificStrings strings = {{ServerInfo::kODBC200, u"\u4e2d]]>\U0001F600"},
                                       {ServerInfo::kDunvik, u"\u00e9]]"}};
    table->SetDbSpecificStrings(strings);

    qxtest::TempDir dir;
    const std::string bytes = qxtest::Generate(gateway, dir.File("texts.xml"));
    // Characters beyond ISO-8859-1 become hexadecimal references, and the emoji is one reference
    // for the whole pair rather than one per surrogate.
    EXPECT_NE(bytes.find("&#x4E2D;"), std::string::npos);
    EXPECT_NE(bytes.find("&#x1F600;"), std::string::npos);
    // é is written as the single byte 0xE9, and its two-byte UTF-8 form must not appear.
    EXPECT_NE(bytes.find("\xE9"), std::string::npos);  // one byte, not UTF-8
    EXPECT_EQ(bytes.find("\xC3\xA9"), std::string::npos);

    // A separate gateway reads the file; objects are looked up by their original IDs, so the IDs
    // must survive the trip too.
    ARpGateway copy;
    ASSERT_TRUE(qxtest::Execute(copy, dir.File("texts.xml")));
    for (size_t i = 0; i < servers.size(); ++i) {
        Ref<ALdapServer> read = Ref<ALdapServer>::FromObject(copy.FindObject(servers[i]->GetID()));
        ASSERT_TRUE(read) << i;
        EXPECT_EQ(read->GetName(), servers[i]->GetName());
        // The description is a text block, so it comes back in AsReadBack form, with each line end
        // as a return and a line feed.
        EXPECT_EQ(read->GetDescription(), AsReadBack(texts[i])) << VxToUtf8(texts[i]);
        EXPECT_EQ(read->GetHostName(), servers[i]->GetHostName()) << VxToUtf8(texts[i]);
    }
    Ref<ATable> readTable = Ref<ATable>::FromObject(copy.FindObject(table->GetID()));
    ASSERT_TRUE(readTable);
    DbSpecificStrings readStrings;
    readTable->GetDbSpecificStrings(readStrings);
    // The table's strings hold no returns, so they must read back identical, "]]>" split and
    // rejoined included.
    EXPECT_EQ(readStrings, strings);
}

// Names, descriptions and the objects' other texts cannot hold such a character (the
// platform refuses it where it is set); an expression's literal that does is written as an
// escape and reads back as the same expression.
TEST(GeneratorElements, ACharacterNoScriptCanCarryIsRefusedOrEscaped) {
    // A control character, a noncharacter, a lone high surrogate and a lone low surrogate.
    const VxString texts[] = {
        VxString(u"a") + u'\x01' + u"b",
        VxString(u"n") + u'\xFFFF',
        VxString(u"x") + u'\xD83D',
        VxString(1, u'\xDE00'),
    };
    for (const VxString& text : texts) {
        SCOPED_TRACE(VxToUtf8(BaseStringUtil::VisibleText(text)));
        qxtest::TempDir dir;
        ARpGateway gw;
        auto server = Make<ALdapServer>(gw, u"Server");
        // Both setters refuse each text by throwing an ErrorMessage exception.
        EXPECT_THROW(server->SetDescription(text), ErrorMessage);
        EXPECT_THROW(server->SetHostName(text), ErrorMessage);
        auto join = Make<AComplexJoin>(gw, u"Join");
        Expr expression;
        VxString parseMessage;
        // The same text as a string literal is accepted by the expression parser and kept in the
        // join.
        ASSERT_TRUE(SMEPParse::PellamCreateExprTree(u"'" + text + u"' = 'x'", expression, parseMessage, &gw,
                                                    kExprPhysical, nullptr))
            << VxToUtf8(parseMessage);
        join->SetExpression(expression);
        VxString errors;
        // The whole gateway is written with kGenerateAll; if generation fails, the error text is
        // shown.
        EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gw, nullptr, errors, VxFromUtf8(dir.File("s.xml")), false,
                                                      false, false, false, QuorvexGenerator::kGenerateAll))
            << VxToUtf8(errors);
        ARpGateway copy;
        ASSERT_TRUE(qxtest::Execute(copy, dir.File("s.xml")));
        std::vector<VoidID> ids;
        // The copy must hold exactly one object matching this condition, and it is then read as
        // the join.
        copy.FindObjects(InterfaceTypeCondition(3012), ids);
        ASSERT_EQ(ids.size(), 1u);
        const Ref<AComplexJoin> read = Ref<AComplexJoin>::FromObject(copy.GetObject(ids[0]).GetObjectPointer());
        ASSERT_TRUE(read);
        Expr readExpression;
        read->GetExpression(readExpression);
        // The read expression must be identical to the one written, literal included, so the
        // escape in the file must decode back to the same characters.
        EXPECT_TRUE(readExpression.IsIdentical(expression));
    }
}

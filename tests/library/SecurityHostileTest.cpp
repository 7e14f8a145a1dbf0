// Faulty and hostile security input. Each row takes the script the repository writes of
// itself, breaks one thing in it and executes it over the repository: a fault that opens
// or loses access fails the run with its line and leaves the repository as it was. A
// reference that names nothing is passed over with a warning, and nothing beside it moves.
#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "SecurityFixture.h"
#include "Src/SMQuorvexObjectHandler/ValueForms.h"

namespace {
using namespace qxtest;

// The script of the whole repository, as a string.
VxString Whole(ARpGateway& gateway) {
    VxString script, errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, script, errors, false, false)) << VxToUtf8(errors);
    return script;
}

// A fault put into a script: the first occurrence of `from` after `anchor` becomes `to`.
struct Fault {
    std::string anchor, from, to;
};

struct Broken {
    std::string script;
    int line = 0;  // the line of the fault
};

Broken Apply(const std::string& script, const Fault& fault) {
    const size_t anchor = script.find(fault.anchor);
    const size_t at = anchor == std::string::npos ? anchor : script.find(fault.from, anchor);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << fault.from << " after " << fault.anchor;
        return {script, 0};
    }
    Broken broken{script.substr(0, at) + fault.to + script.substr(at + fault.from.size()), 1};
    for (size_t i = 0; i < at; ++i) broken.line += script[i] == '\n';
    return broken;
}

// Deletes the line that begins with `from` after `anchor`; the fault's line is the one
// before it.
Fault DeleteLine(const std::string& script, const std::string& anchor, const std::string& from) {
    const size_t at = script.find(from, script.find(anchor));
    return {anchor, script.substr(at, script.find('\n', at) + 1 - at), ""};
}

// Repeats the line that begins with `from` after `anchor`; the fault is on the copy.
Fault RepeatLine(const std::string& script, const std::string& anchor, const std::string& from) {
    const size_t at = script.find(from, script.find(anchor));
    const std::string line = script.substr(at, script.find('\n', at) + 1 - at);
    return {anchor, line, line + line};
}

enum class Refusal { kRaised, kCommitFailed, kFatal };

struct Row {
    const char* name;
    std::function<Fault(const std::string& script, const SecurityLayer&)> fault;
    std::string schema;
    Refusal refusal;
    // The message, without the line, and where the line stands relative to the fault.
    std::function<std::string(int line, const SecurityLayer&)> message;
};

TEST(SecurityHostile, FaultsThatOpenOrLoseAccessFailTheRunAndChangeNothing) {
    const auto hex = [](unsigned char seed, size_t count) {
        return VxToUtf8(ByteVectorToHexVxString(OpaqueBytes(seed, count)));
    };
    const auto at = [](const char* phrase, int delta = 0, std::string name = "") {
        return [=](int line, const SecurityLayer&) { return phrase + std::to_string(line + delta) + name; };
    };
    const Row rows[] = {
        {"filter that does not parse",
         [](const std::string&, const SecurityLayer&) {
             return Fault{"<Filters>", "\" > 10 AND", "\" > > 10 AND"};
         },
         ProjectSchema(), Refusal::kRaised,
         at("Invalid Filter Expression", 0, ": Syntax error at column 42: expected an expression but found '>'")},
        {"filter naming a column that does not exist",
         [](const std::string&, const SecurityLayer&) {
             return Fault{"<Filters>", "\"OrderId\" > 10", "\"Nil\" > 10"};
         },
         ProjectSchema(), Refusal::kCommitFailed,
         [](int line, const SecurityLayer& s) {
             return "Invalid Filter Expression" + std::to_string(line) + IdText(s.physical.orders);
         }},
        {"filter whose object names nothing",
         [](const std::string&, const SecurityLayer& s) {
             return Fault{"<Filters>", "<RefObject id=\"" + IdText(s.physical.orders) + "\" qualifiedName=\"",
                          "<RefObject id=\"3001:987654\" qualifiedName=\"&quot;Nowhere&quot;."};
         },
         ProjectSchema(), Refusal::kCommitFailed, at("Invalid Filter Object", 0, "3001:987654")},
        {"filter without an object",
         [](const std::string& script, const SecurityLayer&) { return DeleteLine(script, "<Filters>", "<RefObject"); },
         LenientSchema(), Refusal::kRaised, at("Invalid Filter", -1, "RefObject")},
        {"filter without an object",
         [](const std::string& script, const SecurityLayer&) { return DeleteLine(script, "<Filters>", "<RefObject"); },
         ProjectSchema(), Refusal::kFatal, at("", 1)},
        {"user password not hexadecimal",
         [&](const std::string&, const SecurityLayer&) {
             return Fault{" fullName=", hex(13, 20), "ABC"};
         },
         LenientSchema(), Refusal::kRaised, at("Invalid Hexadecimal Text", 0, "password")},
        {"user password not hexadecimal",
         [&](const std::string&, const SecurityLayer&) {
             return Fault{" fullName=", hex(13, 20), "0G"};
         },
         ProjectSchema(), Refusal::kRaised, at("Invalid Hexadecimal Text", 0, "password")},
        {"sign-on password not hexadecimal",
         [&](const std::string&, const SecurityLayer&) {
             return Fault{"<DBSignOn ", hex(11, 24), "0x41"};
         },
         LenientSchema(), Refusal::kRaised, at("Invalid Hexadecimal Text", 0, "password")},
        {"sign-on mapping without its database",
         [](const std::string& script, const SecurityLayer&) {
             return DeleteLine(script, "<DBSignOnList>", "<RefDatabase");
         },
         LenientSchema(), Refusal::kRaised, at("Invalid Mapping", -2, "RefDatabase")},
        {"sign-on mapping without its database",
         [](const std::string& script, const SecurityLayer&) {
             return DeleteLine(script, "<DBSignOnList>", "<RefDatabase");
         },
         ProjectSchema(), Refusal::kFatal, at("")},
        {"sign-on mapping naming its database twice",
         [](const std::string& script, const SecurityLayer&) {
             return RepeatLine(script, "<DBSignOnList>", "<RefDatabase");
         },
         LenientSchema(), Refusal::kRaised, at("Invalid Mapping", 1, "RefDatabase")},
        {"query privilege mapping without its privilege",
         [](const std::string& script, const SecurityLayer&) {
             return DeleteLine(script, "<QueryPrivileges>", "<RefQueryPrivilege");
         },
         LenientSchema(), Refusal::kRaised, at("Invalid Mapping", -2, "RefQueryPrivilege")},
        {"query privilege mapping without its database",
         [](const std::string& script, const SecurityLayer&) {
             return DeleteLine(script, "<QueryPrivileges>", "<RefDatabase");
         },
         ProjectSchema(), Refusal::kFatal, at("", 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.schema == ProjectSchema() ? ", project schema" : ", lenient"));
        ARpGateway gw;
        const SecurityLayer s = BuildSecurityLayer(gw);
        TempDir dir;
        const std::string own = Generate(gw, dir.File("own.xml"));
        const VxString before = Whole(gw);
        const size_t objects = gw.GetObjectCount();
        const Broken broken = Apply(own, row.fault(own, s));
        WriteFile(dir.File("broken.xml"), broken.script);
        const Execution run = ExecuteScript(gw, dir.File("broken.xml"), row.schema);
        EXPECT_FALSE(run.result);
        const std::string message = row.message(broken.line, s);
        switch (row.refusal) {
            case Refusal::kRaised: EXPECT_EQ(run.raised, message); break;
            case Refusal::kCommitFailed:
                EXPECT_EQ(run.raised, "");
                EXPECT_NE(run.printed.find("--------ERROR-------\n" + message), std::string::npos) << run.printed;
                break;
            case Refusal::kFatal:
                EXPECT_NE(run.printed.find("FATAL ERROR : line no " + message + " :"), std::string::npos)
                    << run.printed;
                break;
        }
        EXPECT_EQ(gw.GetObjectCount(), objects);
        EXPECT_TRUE(Whole(gw) == before) << "the repository changed";
    }
}

// A filter that fails once every object exists fails the transactional run too, which
// hands its message back; the package keeps the filters it had.
TEST(SecurityHostile, AFilterThatFailsInTheCommitIsTheTransactionalRunsError) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    TempDir dir;
    const std::string own = WithoutUids(Generate(gw, dir.File("own.xml")));
    const std::vector<FilterMapEntry> filters = s.package->GetFilters();
    const Broken broken = Apply(own, {"<Filters>", "\"OrderId\" > 10", "\"Nil\" > 10"});
    WriteFile(dir.File("broken.xml"), broken.script);
    const Execution run = ExecuteScript(gw, dir.File("broken.xml"), ProjectSchema(), EntryPoint::kTransactional);
    EXPECT_FALSE(run.result);
    EXPECT_NE(VxToUtf8(run.errorText)
                  .find("Invalid Filter Expression" + std::to_string(broken.line) + IdText(s.physical.orders)),
              std::string::npos)
        << VxToUtf8(run.errorText);
    EXPECT_EQ(s.package->GetFilters(), filters);
}

// A filter naming an unknown column fails the commit, and the package keeps none of the
// script's grants, whether it is updated or new: a new one is not made at all.
TEST(SecurityHostile, AFailingFilterLeavesItsPackageAsItWas) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    const Ref<AObjectPrivilege> otherGrant = Make<AObjectPrivilege>(gw, u"Grant 2");
    otherGrant->SetPrivilegeType(kPrivilegeGrant);
    const std::string grants = "<ObjectPrivileges>\n" + RefByUid(otherGrant) + RefByUid(s.all) +
                               "</ObjectPrivileges>\n<QueryPrivileges>\n<Mapping>\n" + RefByUid(s.physical.database) +
                               RefByUid(s.otherLimits) + "</Mapping>\n</QueryPrivileges>\n";
    const std::string badFilter =
        "<Filters>\n<Mapping status=\"enable\">\n" + RefByUid(s.physical.orders, "RefObject") + "<Expr><![CDATA[" +
        VxToUtf8(NameText(s.physical.orders)) + ".\"Nil\" = 1]]></Expr>\n</Mapping>\n</Filters>\n";
    const std::vector<FilterMapEntry> filters = s.package->GetFilters();
    for (const std::string& identity : {IdentityOf(s.package), std::string(" name=\"Neu\"")}) {
        const Execution run =
            RunElements(gw, "<PrivilegePackage" + identity + ">\n" + grants + badFilter + "</PrivilegePackage>\n");
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.printed.find("Invalid Filter Expression18uid " + UidText(s.physical.orders)), std::string::npos)
            << run.printed;
    }
    const APrivilegePackage& k = *s.package;
    EXPECT_EQ(k.GetFilters(), filters);
    EXPECT_EQ(IdOf(k.GetGrantPrivilege()), s.grant->GetID());
    EXPECT_EQ(IdOf(k.GetDefaultQueryPrivilege()), s.defaultLimits->GetID());
    EXPECT_EQ(Pairs(k.GetQueryPrivileges()).front().second, s.limits->GetID());

    std::vector<VoidID> ids;
    gw.FindObjects(NamedInterfaceTypeCondition(4209, {u"Neu"}, false), ids);
    EXPECT_TRUE(ids.empty());
}

// --- Secrets ----------------------------------------------------------------------------

// A secret typed in clear where its byte text belongs is the likeliest malformed value: in
// the repository's whole script, no message shows any part of it, whichever schema reads
// it, and each names the line. The attribute may stand on a line of its own within its tag.
TEST(SecurityHostile, NoMessageShowsASecret) {
    const auto hex = [](unsigned char seed, size_t count) {
        return VxToUtf8(ByteVectorToHexVxString(OpaqueBytes(seed, count)));
    };
    struct Secret {
        const char* anchor;
        std::string attribute, stored;
    };
    const Secret secrets[] = {
        {"<User ", "password", hex(13, 20)},
        {"<DBSignOn ", "password", hex(11, 24)},
        {"<ConnectionPool ", "password", hex(1, 12)},
        {"<LDAPServer ", "password", hex(2, 9)},
        {"<CustomAuthenticator ", "hiddenParam", hex(3, 16)},
    };
    // The value as the script gives it, alone on a line of the tag or not, and the parts of
    // the secret that must not show. Any schema takes a well-formed value as text, and the
    // library refuses its byte text; a malformed one is refused by the reader.
    struct Value {
        const char* name;
        bool ownLine;
        std::string value;
        std::vector<std::string> hidden;
        bool wellFormed = true;
    };
    const Value values[] = {
        {"in clear", false, "MySecretPassw0rd!", {"MySecretPassw0rd!"}},
        {"with references and blanks", false, "My&amp;Secret&#9;Pass  w0rd", {"My&Secret", "My&amp;", "Pass  w0rd"}},
        {"with an entity that is not declared", false, "My&Secret;Passw0rd", {"Secret", "Passw0rd"}, false},
        {"on a line of its own", true, "MySecretPassw0rd!", {"MySecretPassw0rd!"}},
    };
    ARpGateway gw;
    BuildSecurityLayer(gw);
    TempDir dir;
    const std::string own = Generate(gw, dir.File("own.xml"));
    for (const Secret& secret : secrets) {
        for (const Value& value : values) {
            const std::string around = value.ownLine ? "\n" : "";
            const Broken broken = Apply(own, {secret.anchor, " " + secret.attribute + "=\"" + secret.stored + "\"",
                                              around + " " + secret.attribute + "=\"" + value.value + "\"" + around});
            WriteFile(dir.File("broken.xml"), broken.script);
            const std::string tagEnd = std::to_string(broken.line + (value.ownLine ? 2 : 0));
            const std::string fatal = "FATAL ERROR : line no " + tagEnd + " :";
            for (const std::string& schema : {ProjectSchema(), LenientSchema()}) {
                SCOPED_TRACE(secret.anchor + secret.attribute + ", " + value.name +
                             (schema == ProjectSchema() ? ", project schema" : ", lenient"));
                const Execution run = ExecuteScript(gw, dir.File("broken.xml"), schema);
                EXPECT_FALSE(run.result);
                const std::string said = run.printed + run.raised + VxToUtf8(run.errorText);
                for (const std::string& part : value.hidden) EXPECT_EQ(said.find(part), std::string::npos) << said;
                const std::string message = value.wellFormed ? "Invalid Hexadecimal Text" + tagEnd + secret.attribute
                                                             : fatal + "reference to an undeclared entity ";
                EXPECT_NE(said.find(message), std::string::npos) << said;
            }
        }
    }
}

// The elements that hold a secret, and the attribute that holds it.
struct SecretAttribute {
    std::string element, attribute;
};
const SecretAttribute kSecretAttributes[] = {
    {"User", "password"},       {"DBSignOn", "password"},           {"ConnectionPool", "password"},
    {"LDAPServer", "password"}, {"CustomAuthenticator", "hiddenParam"},
};

// A schema that types the secrets strictly (as the project's own once did), so that a
// validator would have a secret to quote.
std::string StrictSecretsSchema() { return DataFile("parser/strict-secrets.xsd"); }

// UTF-8 text in another encoding (iconv's name for it).
std::string Encoded(const std::string& utf8, const std::string& encoding) {
    iconv_t convert = ::iconv_open(encoding.c_str(), "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no converter to " << encoding;
        return utf8;
    }
    std::string in = utf8, out(4 * utf8.size() + 16, '\0');
    char *from = in.data(), *to = out.data();
    size_t left = in.size(), room = out.size();
    if (::iconv(convert, &from, &left, &to, &room) == static_cast<size_t>(-1)) ADD_FAILURE() << "not " << encoding;
    ::iconv_close(convert);
    out.resize(out.size() - room);
    return out;
}

// The path of a file in the directory, relative to the working directory and leading through
// `through` (a folder that does not exist, or a link), which the reader tidies away on paper.
std::string PathThrough(const TempDir& dir, const std::string& through, const std::string& name) {
    const std::filesystem::path base = std::filesystem::path(dir.File(name)).parent_path();
    return (std::filesystem::relative(base) / through / ".." / name).string();
}

// Every route by which a reader's message could show a secret, for the secret attribute of
// every element and with any schema: no message shows any part of the secret, and each says
// what is wrong with the line of the fault, naming the attribute where it names anything.
TEST(SecurityHostile, NoReaderMessageShowsASecretByAnyRoute) {
    enum class Path { kPlain, kThroughAMissingFolder, kThroughALink };
    struct Route {
        const char* name = "";
        std::string value{};                // as the script gives it, in UTF-8 unless raw
        std::vector<std::string> hidden{};  // what no message may hold
        // The reader's message after the line, "{}" standing for the attribute; none where the
        // library refuses the byte text itself.
        std::string fatal{};
        std::string encoding = "ISO-8859-1";  // declared, and the script's bytes
        bool raw = false;                     // the value's bytes are written as they are
        std::string before{};                 // what stands before the element
        std::string elementName = "X";
        bool tagEndsBelow = false;  // the tag ends on a line after the secret's
        Path path = Path::kPlain;
        bool declared = true;  // the script has an XML declaration
    };
    const std::string longValue = "Zorblax" + std::string(2993, 'A');
    const Route routes[] = {
        {.name = "in clear", .value = "Zorblax!", .hidden = {"Zorblax"}},
        {.name = "longer than a reader's message", .value = longValue, .hidden = {"Zorblax", std::string(64, 'A')}},
        {.name = "character references among literal blanks",
         .value = "Zorb\t&#9;lax&#10;\nQuim  by",
         .hidden = {"Zorb", "lax", "Quim"}},
        {.name = "after a comment with an apostrophe",
         .value = "Zorb>lax",
         .hidden = {"Zorb", "lax"},
         .before = "<!-- it's -->\n",
         .elementName = "Bob's",
         .tagEndsBelow = true},
        {.name = "in windows-1252", .value = "Zorbl\u20acx", .hidden = {"Zorbl"}, .encoding = "windows-1252"},
        {.name = "in ISO-8859-15", .value = "Zorbl\u20acx", .hidden = {"Zorbl"}, .encoding = "ISO-8859-15"},
        {.name = "in Shift_JIS", .value = "Zorbl\u65e5\u672cx", .hidden = {"Zorbl"}, .encoding = "Shift_JIS"},
        {.name = "in IBM037", .value = "Zorblax", .hidden = {"Zorblax"}, .encoding = "IBM037"},
        {.name = "in UTF-32", .value = "Zorbl\u00e9x", .hidden = {"Zorbl"}, .encoding = "UTF-32"},
        {.name = "in UTF-16", .value = "Zorbl\u00e9x", .hidden = {"Zorbl"}, .encoding = "UTF-16"},
        {.name = "in UTF-8", .value = "Zorbl\u00e9x", .hidden = {"Zorbl"}, .encoding = "UTF-8"},
        {.name = "through a folder that does not exist",
         .value = "Zorblax",
         .hidden = {"Zorblax"},
         .path = Path::kThroughAMissingFolder},
        {.name = "through a link", .value = "Zorblax", .hidden = {"Zorblax"}, .path = Path::kThroughALink},
        {.name = "holding a control character",
         .value = "Zor\x01lax",
         .hidden = {"Zor", "lax", "0x1 "},
         .fatal = "invalid character in attribute value '{}' "},
        {.name = "holding an entity that is not declared",
         .value = "Zor&Quimby;lax",
         .hidden = {"Zor", "Quimby", "lax"},
         .fatal = "reference to an undeclared entity "},
        {.name = "holding an entity reference that never ends",
         .value = "Zor&Quimby lax",
         .hidden = {"Zor", "Quimby", "lax"},
         .fatal = "unterminated entity reference "},
        {.name = "holding a byte that is no UTF-8",
         .value = "Zorbl\xE9" "cret",
         .hidden = {"Zorbl", "cret", "'c'"},
         .fatal = "invalid UTF-8 byte sequence ",
         .encoding = "UTF-8",
         .raw = true},
        {.name = "holding a byte that is no UTF-8, undeclared",
         .value = "Zorbl\xE9" "cret",
         .hidden = {"Zorbl", "cret", "'c'"},
         .fatal = "invalid UTF-8 byte sequence ",
         .encoding = "UTF-8",
         .raw = true,
         .declared = false},
        {.name = "holding a byte that is no US-ASCII",
         .value = "Zorbl\xE9" "cret",
         .hidden = {"Zorbl", "cret", "0xE9"},
         .fatal = "invalid US-ASCII byte sequence ",
         .encoding = "US-ASCII",
         .raw = true},
    };
    TempDir dir;
    std::filesystem::create_directories(dir.File("elsewhere/deeper"));
    std::filesystem::create_directory_symlink(dir.File("elsewhere/deeper"), dir.File("link"));
    for (const SecretAttribute& secret : kSecretAttributes) {
        for (const Route& route : routes) {
            const std::string tag = "<" + secret.element + " name=\"" + route.elementName + "\"\n " +
                                    secret.attribute + "=\"" + route.value + "\"" + (route.tagEndsBelow ? "\n" : "") +
                                    "/>\n";
            const std::string declaration =
                route.declared ? "<?xml version=\"1.0\" encoding=\"" + route.encoding + "\"?>\n" : "";
            const std::string text =
                declaration + "<Repository>\n<DECLARE>\n" + route.before + tag + "</DECLARE>\n</Repository>\n";
            const bool asItIs = route.raw || route.encoding == "ISO-8859-1";
            WriteFile(dir.File("secret.xml"), asItIs ? text : Encoded(text, route.encoding));
            const std::string path =
                route.path == Path::kPlain                   ? dir.File("secret.xml")
                : route.path == Path::kThroughAMissingFolder ? PathThrough(dir, "nosuchdir", "secret.xml")
                                                             : PathThrough(dir, "link", "secret.xml");
            // The line that holds the secret, and the line where its tag ends.
            const int line =
                (route.declared ? 5 : 4) + static_cast<int>(std::count(route.before.begin(), route.before.end(), '\n'));
            const int end = line + static_cast<int>(std::count(route.value.begin(), route.value.end(), '\n')) +
                            (route.tagEndsBelow ? 1 : 0);
            std::string said = "Invalid Hexadecimal Text" + std::to_string(end) + secret.attribute;
            if (!route.fatal.empty()) {
                said = "FATAL ERROR : line no " + std::to_string(line) + " :" + route.fatal;
                if (const size_t at = said.find("{}"); at != std::string::npos) said.replace(at, 2, secret.attribute);
            }
            for (const std::string& schema : {ProjectSchema(), LenientSchema(), StrictSecretsSchema()}) {
                SCOPED_TRACE(secret.element + " " + route.name + ", " + schema);
                ARpGateway gw;
                const Execution run = ExecuteScript(gw, path, schema);
                EXPECT_FALSE(run.result);
                const std::string all = run.printed + run.raised;
                for (const std::string& part : route.hidden) EXPECT_EQ(all.find(part), std::string::npos) << all;
                EXPECT_NE(all.find(said), std::string::npos) << all;
                EXPECT_EQ(gw.GetObjectCount(), 0u);
            }
        }
    }
}

// An error in another attribute beside a secret is that attribute's, and says so.
TEST(SecurityHostile, AnErrorBesideASecretIsNotBlamedOnIt) {
    TempDir dir;
    for (const SecretAttribute& secret : kSecretAttributes) {
        for (const std::string& schema : {ProjectSchema(), StrictSecretsSchema()}) {
            SCOPED_TRACE(secret.element + ", " + schema);
            WriteFile(dir.File("beside.xml"), DeclareScript("<" + secret.element + " name=\"X\" " + secret.attribute +
                                                            "=\"65\" uid=\"65536x\"/>\n"));
            ARpGateway gw;
            const Execution run = ExecuteScript(gw, dir.File("beside.xml"), schema);
            EXPECT_FALSE(run.result);
            EXPECT_NE(run.printed.find("FATAL ERROR : line no 4 :value '65536x' "), std::string::npos) << run.printed;
            EXPECT_EQ(run.printed.find(secret.attribute), std::string::npos) << run.printed;
        }
    }
}

// A script read from a pipe is read once, as any other: its messages show no secret, and
// an error that would read a file again to find its line does not wait for the pipe.
TEST(SecurityHostile, APipedScriptsMessagesShowNoSecret) {
    const std::pair<std::string, std::string> scripts[] = {
        {DeclareScript("<LDAPServer name=\"L\" password=\"MySecretPassw0rd!\"/>\n"),
         "Invalid Hexadecimal Text4password"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
             DeclareScript("<LDAPServer name=\"L\" password=\"MySecr\xE9tPassw0rd!\"/>\n").substr(43),
         "FATAL ERROR : line no "},
        // Bytes the transcoding service cannot decode are found by reading the file again.
        {"<?xml version=\"1.0\" encoding=\"EUC-JP\"?>" +
             DeclareScript("<LDAPServer name=\"L\" password=\"MySecr\xFFtPassw0rd!\"/>\n").substr(43),
         "A script in EUC-JP is read only from a regular file"},
    };
    for (const auto& [script, said] : scripts) {
        TempDir dir;
        const std::string pipe = dir.File("script.pipe");
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        // The thread takes its own copies: clang 14 cannot capture a structured binding.
        std::thread writer(WriteFile, pipe, script);
        ARpGateway gw;
        const Execution run = ExecuteScript(gw, pipe, ProjectSchema());
        writer.join();
        EXPECT_FALSE(run.result);
        EXPECT_EQ((run.printed + run.raised).find("MySecr"), std::string::npos) << run.printed << run.raised;
        EXPECT_NE((run.printed + run.raised).find(said), std::string::npos) << run.printed << run.raised;
    }
}

// The generator writes secrets only as their byte text, and a message about an object that
// holds one shows none of it.
TEST(SecurityHostile, GenerationMessagesShowNoSecret) {
    ARpGateway gw;
    // A user never named, whose element therefore fails.
    const Ref<AUser> user(gw.CreateObject(1501));
    const std::string secret = "MySecretPassw0rd!";
    user->SetPassword(ByteVector(secret.begin(), secret.end()));
    user->SetFullName(u"Sales Analyst");
    VxString script, errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gw, script, errors, false, false));
    const std::string messages = VxToUtf8(errors);
    EXPECT_NE(messages.find("has no name, which its element must give"), std::string::npos) << messages;
    EXPECT_EQ(messages.find(secret), std::string::npos) << messages;
    EXPECT_EQ(messages.find(VxToUtf8(ByteVectorToHexVxString(ByteVector(secret.begin(), secret.end())))),
              std::string::npos)
        << messages;
}

// --- References that name nothing ----------------------------------------------------

std::string Open(const char* tag, const VoidRef& object) { return "<" + std::string(tag) + IdentityOf(object) + ">\n"; }
const std::string kNowhere = " qualifiedName=\"&quot;Nowhere&quot;\"/>\n";

// Tells whether the run warned of a reference on the line.
bool Warned(const Execution& run, int line) {
    return run.printed.find("WARNING : line no " + std::to_string(line) + " : The reference to \"Nowhere\"") !=
           std::string::npos;
}

// A pair whose half names nothing is passed over; the pairs after it keep their own
// halves, and the pairs not named stay.
TEST(SecurityHostile, APairThatNamesNothingShiftsNoOtherPair) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    const Ref<ADatabase> third = Make<ADatabase>(gw, u"Third");
    const Ref<AUserDatabaseSignon> a = Make<AUserDatabaseSignon>(gw, u"A"), b = Make<AUserDatabaseSignon>(gw, u"B");
    const Ref<AQueryPrivilege> q = Make<AQueryPrivilege>(gw, u"Q");
    const Execution run = RunElements(
        gw, Open("User", s.plainUser) + "<DBSignOnList>\n<Mapping>\n<RefDBSignOn" + kNowhere + RefByUid(third) +
                "</Mapping>\n<Mapping>\n" + RefByUid(a) + RefByUid(s.otherDatabase) + "</Mapping>\n<Mapping>\n" +
                RefByUid(s.physical.database) + RefByUid(b) + "</Mapping>\n</DBSignOnList>\n</User>\n" +
                Open("PrivilegePackage", s.package) + "<QueryPrivileges>\n<Mapping>\n<RefDatabase" + kNowhere +
                RefByUid(q) + "</Mapping>\n<Mapping>\n" + RefByUid(third) + RefByUid(s.limits) +
                "</Mapping>\n</QueryPrivileges>\n</PrivilegePackage>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_TRUE(Warned(run, 7)) << run.printed;
    EXPECT_TRUE(Warned(run, 23)) << run.printed;
    const std::vector<std::pair<VoidID, VoidID>> signOns{{s.otherDatabase->GetID(), a->GetID()},
                                                         {s.physical.database->GetID(), b->GetID()}};
    EXPECT_EQ(Pairs(s.plainUser->GetDatabaseSignons()), signOns);
    const std::vector<std::pair<VoidID, VoidID>> limits{{s.physical.database->GetID(), s.limits->GetID()},
                                                        {s.otherDatabase->GetID(), s.otherLimits->GetID()},
                                                        {third->GetID(), s.limits->GetID()}};
    EXPECT_EQ(Pairs(s.package->GetQueryPrivileges()), limits);
}

// An object privilege that names nothing has no level to fill: passed over, it leaves
// every level as the rest of the list makes it. A type privilege or default query
// privilege that names nothing stays as it was, since clearing it would widen access;
// a covered object that names nothing is passed over.
TEST(SecurityHostile, PackageMembersThatNameNothingArePassedOver) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    const Ref<AObjectPrivilege> otherGrant = Make<AObjectPrivilege>(gw, u"Grant 2");
    otherGrant->SetPrivilegeType(kPrivilegeGrant);
    const Execution run =
        RunElements(gw, Open("PrivilegePackage", s.package) + "<ObjectPrivileges>\n<RefObjectPrivilege" + kNowhere +
                            RefByUid(otherGrant) + "</ObjectPrivileges>\n<RefTypePrivilege" + kNowhere +
                            "<QueryPrivileges>\n<DefaultQueryPrivilege>\n<RefQueryPrivilege" + kNowhere +
                            "</DefaultQueryPrivilege>\n</QueryPrivileges>\n</PrivilegePackage>\n" +
                            Open("ObjectPrivilege", s.grant) + "<Objects>\n<RefObject" + kNowhere +
                            RefByUid(s.physical.orders, "RefObject") + "</Objects>\n</ObjectPrivilege>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    for (int line : {6, 9, 12, 18}) EXPECT_TRUE(Warned(run, line)) << line << run.printed;
    const APrivilegePackage& k = *s.package;
    EXPECT_EQ(IdOf(k.GetGrantPrivilege()), otherGrant->GetID());
    EXPECT_EQ(IdOf(k.GetNonePrivilege()), s.none->GetID());
    EXPECT_EQ(IdOf(k.GetReadPrivilege()), s.read->GetID());
    EXPECT_EQ(IdOf(k.GetWritePrivilege()), s.write->GetID());
    EXPECT_EQ(IdOf(k.GetDeletePrivilege()), s.remove->GetID());
    EXPECT_EQ(IdOf(k.GetAllPrivilege()), s.all->GetID());
    EXPECT_EQ(IdOf(k.GetTypePrivilege()), s.types->GetID());
    EXPECT_EQ(IdOf(k.GetDefaultQueryPrivilege()), s.defaultLimits->GetID());
    EXPECT_EQ(MemberIds(s.grant->GetObjects()), std::vector<VoidID>{s.physical.orders->GetID()});
}

// A user's or group's privilege package that its reference does not find, or finds as an
// object of another class, stays as it was, since its restrictions would go with it. The
// warning gives the line and the reference as the script named it, by its qualified name
// wherever the script gave one.
TEST(SecurityHostile, AUserOrGroupKeepsThePackageItsReferenceDoesNotFind) {
    ARpGateway gw;
    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"Sales Reader");
    const Ref<ASecurityRole> staff = Make<ASecurityRole>(gw, u"Sales Staff");
    const Ref<AUser> analyst = Make<AUser>(gw, u"Analyst");
    staff->SetPrivilegePackage(package);
    analyst->SetPrivilegePackage(package);
    const std::string staffName = " qualifiedName=\"&quot;Sales Staff&quot;\"";
    const std::string anotherClass = "names an object of another class (Group)";
    struct Row {
        const char* name;
        std::string reference, shown, names;
    };
    const Row rows[] = {
        {"a name one letter short", "<RefPrivilegePackage qualifiedName=\"&quot;Sales Reade&quot;\"/>",
         "\"Sales Reade\"", "names no object"},
        {"a uid that names nothing, with a name",
         "<RefPrivilegePackage uid=\"987654\" id=\"4209:987654\" qualifiedName=\"&quot;Sales Reader&quot;\"/>",
         "\"Sales Reader\"", "names no object"},
        {"a group by name", "<RefPrivilegePackage" + staffName + "/>", "\"Sales Staff\"", anotherClass},
        {"a group by uid", "<RefPrivilegePackage uid=\"" + UidText(staff) + "\"" + staffName + "/>", "\"Sales Staff\"",
         anotherClass},
        {"a group by identifier", "<RefPrivilegePackage id=\"" + IdText(staff) + "\"" + staffName + "/>",
         "\"Sales Staff\"", anotherClass},
        {"a group by identifier alone", "<RefPrivilegePackage id=\"" + IdText(staff) + "\"/>", IdText(staff),
         anotherClass},
    };
    for (const Row& row : rows) {
        for (const auto& [tag, owner] : {std::pair<std::string, VoidRef>("User", analyst), {"Group", staff}}) {
            SCOPED_TRACE(std::string(row.name) + ", " + tag);
            const Execution run = RunElements(gw, Open(tag.c_str(), owner) + row.reference + "</" + tag + ">\n");
            ASSERT_TRUE(run.result) << run.raised << run.printed;
            EXPECT_NE(run.printed.find("WARNING : line no 5 : The reference to " + row.shown + " " + row.names +
                                       " and is passed over "),
                      std::string::npos)
                << run.printed;
        }
        EXPECT_EQ(IdOf(analyst->GetPrivilegePackage()), package->GetID());
        EXPECT_EQ(IdOf(staff->GetPrivilegePackage()), package->GetID());
    }
    // An element without the reference still takes the package away.
    ASSERT_TRUE(RunElements(gw, Open("User", analyst) + "</User>\n").result);
    EXPECT_FALSE(analyst->GetPrivilegePackage());
}

}  // namespace

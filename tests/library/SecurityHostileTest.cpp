// Faulty and hostile security input. Each row takes the script the repository writes of
// itself, breaks one thing in it and executes it over the repository: a fault that opens
// or loses access fails the run with its line and leaves the repository as it was. A
// reference that names nothing is passed over with a warning, and nothing beside it moves.
#include <sys/stat.h>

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
         ProjectSchema(), Refusal::kFatal, at("")},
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

// A secret typed in clear where its byte text belongs is the likeliest malformed value: no
// message shows any part of it, whichever schema reads it, and each names the attribute
// and the line. The attribute may stand on a line of its own within its tag.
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
    // the secret that must not show. A well-formed value is quoted whole by the project's
    // schema and refused by the library's own check otherwise; a malformed one is refused
    // by the reader either way.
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
                const std::string message =
                    !value.wellFormed           ? fatal + "Invalid value of attribute '" + secret.attribute + "' "
                    : schema == ProjectSchema() ? fatal + "value of attribute '" + secret.attribute + "' does not match"
                                                : "Invalid Hexadecimal Text" + tagEnd + secret.attribute;
                EXPECT_NE(said.find(message), std::string::npos) << said;
            }
        }
    }
}

// Whatever the script's encoding, its secrets stay out of the messages.
TEST(SecurityHostile, NoMessageShowsASecretInAnyEncoding) {
    const auto script = [](const char* encoding) {
        return u"<?xml version=\"1.0\" encoding=\"" + VxAscii(encoding) +
               u"\"?>\n<Repository>\n<DECLARE>\n<LDAPServer name=\"L\"\n password=\"S\u00e9cret9!\"/>\n</DECLARE>\n"
               u"</Repository>\n";
    };
    const auto utf16 = [](const VxString& text, bool bigEndian) {
        std::string bytes;
        for (char16_t c : text) {
            const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    std::string latin1;
    for (char16_t c : script("ISO-8859-1")) latin1.push_back(static_cast<char>(c));
    const std::pair<const char*, std::string> files[] = {
        {"ISO-8859-1", latin1},
        {"UTF-8", VxToUtf8(script("UTF-8"))},
        {"UTF-16 little-endian, with its mark", "\xFF\xFE" + utf16(script("UTF-16"), false)},
        {"UTF-16 big-endian", utf16(script("UTF-16"), true)},
    };
    TempDir dir;
    for (const auto& [encoding, bytes] : files) {
        WriteFile(dir.File("secret.xml"), bytes);
        for (const std::string& schema : {ProjectSchema(), LenientSchema()}) {
            SCOPED_TRACE(std::string(encoding) + (schema == ProjectSchema() ? ", project schema" : ", lenient"));
            ARpGateway gw;
            const Execution run = ExecuteScript(gw, dir.File("secret.xml"), schema);
            EXPECT_FALSE(run.result);
            const std::string said = run.printed + run.raised;
            EXPECT_EQ(said.find("cret9"), std::string::npos) << said;
            EXPECT_NE(said.find(schema == ProjectSchema()
                                    ? "FATAL ERROR : line no 5 :value of attribute 'password' does not match"
                                    : "Invalid Hexadecimal Text5password"),
                      std::string::npos)
                << said;
        }
    }
}

// A script read from a pipe cannot be read again to find its secrets: what the reader's
// message about it quotes is left out.
TEST(SecurityHostile, APipedScriptsMessageQuotesNothing) {
    TempDir dir;
    const std::string pipe = dir.File("script.pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer(
        [&] { WriteFile(pipe, DeclareScript("<LDAPServer name=\"L\" password=\"MySecretPassw0rd!\"/>\n")); });
    ARpGateway gw;
    const Execution run = ExecuteScript(gw, pipe, ProjectSchema());
    writer.join();
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.printed.find("MySecret"), std::string::npos) << run.printed;
    EXPECT_NE(run.printed.find("FATAL ERROR : line no 4 :value '...' does not match"), std::string::npos)
        << run.printed;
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

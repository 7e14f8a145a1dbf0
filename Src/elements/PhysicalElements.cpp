// The elements of the physical layer: databases, connection pools, authentication
// servers, catalogs, schemas, tables, columns, keys, joins, display folders and cubes.
#include "Src/elements/PhysicalElements.h"

#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "Src/vocabulary/TypeIds.h"

using namespace TypeIds;
using namespace Vocab;

namespace {
// --- Database ---------------------------------------------------------------------------

// The database type: a word for every type the script knows; a word the reader does not
// know is an error, raised while the script is read.
class DatabaseTypeAttribute : public AttributeSpec<ADatabase> {
public:
    // Writes the type attribute as the word DatabaseTypeToText gives for the database's target
    // type.
    void Write(ElementWriter& out, const ADatabase& o) const override {
        out.Attribute(kAttrType, DatabaseTypeToText(o.GetTargetType()));
    }
    // The default is the unknown target type, held as int64_t, the same variant alternative that
    // Read fills and Apply unpacks.
    AttrValue Default() const override { return static_cast<int64_t>(ServerInfo::kUnknown); }
    // Claims only a value whose getter is GetTargetType.
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&ADatabase::GetTargetType); }
    // Reads the type attribute as a string and converts it to a target type. An unrecognised word
    // throws a script error carrying the current line and the word, so v is assigned only for a
    // known type.
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject& reader) const override {
        VxString word;
        QuorvexObject::ReadString(kAttrType, map, word);
        bool unrecognised = false;
        const ServerInfo::TargetType type = DatabaseTypeFromText(word, unrecognised);
        if (unrecognised) ThrowScriptError(u"Invalid DBType", reader.CurrentLine(), word);
        v = static_cast<int64_t>(type);
    }
    // std::get<int64_t> throws std::bad_variant_access if v holds another alternative. Default and
    // Read both store int64_t.
    void Apply(ADatabase& o, const AttrValue& v) const override {
        o.SetTargetType(static_cast<ServerInfo::TargetType>(std::get<int64_t>(v)));
    }
};

// Every feature of the four identifier ranges, each range in its own value form.
class FeaturesChild : public ChildSpec<ADatabase> {
    using Table = SUFeaturesTable;
    // Both bounds are inclusive: every loop over a range runs while the id is <= last.
    struct Range {
        Table::FeatureId first, last;
    };
    static constexpr Range kBooleans{Table::kFirstBoolean, Table::kLastBoolean};
    // Both the decimal and the hexadecimal ranges hold integer features. SetFeatureValue treats
    // every id from kDecimals.first to kHexadecimals.last as an integer and picks hexadecimal by
    // id >= kHexadecimals.first, so the hexadecimal range must follow the decimal one.
    static constexpr Range kDecimals{Table::kFirstInteger, Table::kLastDecimal};
    static constexpr Range kHexadecimals{Table::kFirstHex, Table::kLastInteger};
    static constexpr Range kTexts{Table::kFirstString, Table::kLastString};

public:
    // Fills a local table from the database and writes one Features element. Inside it, each id of
    // each range becomes an empty Feature element with name and value attributes, in this order:
    // booleans, decimals, hexadecimals, texts.
    void Write(ElementWriter& out, const Ref<ADatabase>& o) const override {
        DatabaseFeaturesTable table;
        o->GetFeaturesTable(table);
        // The opening and closing tags are written as raw text around the feature elements.
        out.Text(kMarkupOpen + kElemFeatures + u">\n");
        // Writes one empty Feature element, its name taken from the table's id-to-name lookup.
        auto feature = [&](Table::FeatureId id, const VxString& value) {
            out.Text(kMarkupOpen + kElemFeature);
            out.Attribute(kAttrName, Table::GetFeatureNameFromId(id));
            out.Attribute(kAttrValue, value);
            out.Text(kMarkupEmptyClose);
        };
        // Boolean values are written with BoolText, the same words SetFeatureValue matches
        // case-insensitively when reading.
        for (auto id = kBooleans.first; id <= kBooleans.last; ++id)
            feature(id, BoolText(table.GetBooleanFeatureValue(id)));
        // Decimal features are written as plain base-10 numbers.
        for (auto id = kDecimals.first; id <= kDecimals.last; ++id)
            feature(id, BaseStringUtil::StringFrom(table.GetIntegerFeatureValue(id)));
        // Hexadecimal features use HexFeatureText, so 255 is written "0Xff" and read back through
        // the "0X" prefix that ScanFeatureNumber requires.
        for (auto id = kHexadecimals.first; id <= kHexadecimals.last; ++id)
            feature(id, HexFeatureText(table.GetIntegerFeatureValue(id)));
        // Text features are written as stored, unconverted.
        for (auto id = kTexts.first; id <= kTexts.last; ++id) feature(id, table.GetStringFeatureValue(id));
        out.Text(kMarkupOpenEnd + kElemFeatures + u">\n");
    }
    // Only the Features element itself is matched; the Feature elements inside it reach the reader
    // through Start.
    bool Matches(VxStringView name) const override { return name == kElemFeatures; }
    // Claims only a value whose getter is GetFeaturesTable.
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&ADatabase::GetFeaturesTable); }

    // Collects every feature into m_table as its element starts. Apply then hands the whole table
    // to the database once, after reading ends.
    class Reader : public ChildReader<ADatabase> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override {
            if (depth != 2) return;  // every element inside Features is a feature
            // A database lists every feature: read them in place rather than copy each.
            AttributeMap map(attrs);
            // A missing name or value attribute becomes an empty view, which SetFeatureValue
            // checks like any other text.
            const VxStringView* name = map.Find(kAttrName);
            const VxStringView* value = map.Find(kAttrValue);
            SetFeatureValue(name ? *name : VxStringView(), value ? *value : VxStringView(), h.CurrentLine());
        }
        // Sets the database's table in one call, so any feature whose element was absent keeps its
        // value in m_table as constructed.
        void Apply(QuorvexObject&, const Ref<ADatabase>& o) override { o->SetFeaturesTable(m_table); }

    private:
        // Defined after ScanFeatureNumber, which it uses for integer features.
        void SetFeatureValue(VxStringView name, VxStringView value, long line);
        DatabaseFeaturesTable m_table;
    };
    // A new Reader for each read, allocated through the run arena.
    ReaderPtr<ADatabase> NewReader(RunArena& arena) const override { return ReaderPtr<ADatabase>(arena.New<Reader>()); }

private:
    // "0X" and lower-case hexadecimal digits without leading zeros.
    static VxString HexFeatureText(uint32_t value) {
        // Digits are produced least significant first and inserted at the front. The do-while
        // emits one digit even for zero, so 0 becomes "0X0". For example, 418 gives 2, then 10
        // ("a2"), then 1, which yields "0X1a2".
        static const char16_t kDigits[] = u"0123456789abcdef";
        VxString digits;
        do {
            digits.insert(digits.begin(), kDigits[value & 0xF]);
            value >>= 4;
        } while (value);
        return u"0X" + digits;
    }
};

// An unsigned 32-bit number after optional blanks and, for hexadecimal features, "0X"
// (either case); what follows the digits is ignored. False when no number is there.
bool ScanFeatureNumber(VxStringView text, bool hexadecimal, uint32_t& value) {
    // True when "0X" or "0x" starts at i; the i + 1 < size check keeps both reads in bounds.
    const auto isPrefix = [&text](size_t i) {
        return i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'X' || text[i + 1] == u'x');
    };
    // Only space, tab, newline and carriage return count as blanks.
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) ++i;
    // A hexadecimal feature must start with the prefix: "1f" fails, while "0x1f" gives 31.
    if (hexadecimal) {
        if (!isPrefix(i)) return false;
        i += 2;
        // The C scanner's hexadecimal conversion takes a prefix of its own, so "0X0X1f" is
        // 31 there, not the 0 before the second X; a prefix without digits is no number.
        if (isPrefix(i)) i += 2;
    }
    // v is 64-bit and is checked after every digit, so v * base + d stays far below overflow. At
    // most it is (2^32 − 1) * 16 + 15.
    const unsigned base = hexadecimal ? 16 : 10;
    uint64_t v = 0;
    size_t digits = 0;
    // digits counts only characters taken as digits, because break skips the loop's increment.
    for (; i < text.size(); ++i, ++digits) {
        const char16_t c = text[i];
        unsigned d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hexadecimal && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hexadecimal && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            break;
        v = v * base + d;
        // Fails as soon as the number passes 32 bits. "4294967296" is rejected at its last digit,
        // and value is left untouched.
        if (v > UINT32_MAX) return false;
    }
    // Reached also when no digit was found, in which case value becomes 0 and the result is false.
    // Callers must ignore value on false.
    value = static_cast<uint32_t>(v);
    // Examples: "  42abc" as decimal gives 42 and true; "0X" as hexadecimal has no digits and
    // gives false.
    return digits > 0;
}

// Resolves the name to an id, then parses the value by the id's range. An unknown name throws an
// error carrying the line and the name.
void FeaturesChild::Reader::SetFeatureValue(VxStringView name, VxStringView value, long line) {
    Table::FeatureId id = 0;
    if (!Table::GetFeatureIDFromName(name, id))
        throw ErrorMessage(ErrorMessage::kUnknownFeatureName, {BaseStringUtil::StringFrom(line), VxString(name)});
    // Boolean features accept only the true and false words, in any case. Any other value throws
    // an error naming the line, the value and the feature.
    if (id >= kBooleans.first && id <= kBooleans.last) {
        if (BaseStringUtil::IsCaseInsensitiveMatch(value, kWordTrue))
            m_table.SetBooleanFeatureValue(id, true);
        else if (BaseStringUtil::IsCaseInsensitiveMatch(value, kWordFalse))
            m_table.SetBooleanFeatureValue(id, false);
        else
            throw ErrorMessage(ErrorMessage::kBadBooleanFeature,
                               {BaseStringUtil::StringFrom(line), VxString(value), VxString(name)});
    } else if (id >= kDecimals.first && id <= kHexadecimals.last) {
        uint32_t number = 0;
        // A number that does not scan must not store a value nobody wrote.
        if (!ScanFeatureNumber(value, id >= kHexadecimals.first, number))
            ThrowScriptError(u"Invalid Feature Value", line, name);
        // Stores the scanned number, already checked to fit in 32 bits.
        m_table.SetIntegerFeatureValue(id, number);
    } else {
        // Every id outside the boolean and integer ranges is stored as the raw text, without
        // trimming.
        m_table.SetStringFeatureValue(id, VxString(value));
    }
}

// --- Connection pool --------------------------------------------------------------------

// The entries of one statement list, each written as its own element among the pool's
// children.
class StatementListChild : public ChildSpec<AConnectionPool> {
    using Getter = void (AConnectionPool::*)(std::vector<VxStringBoolean>&) const;
    using Setter = void (AConnectionPool::*)(const std::vector<VxStringBoolean>&);

public:
    // Keeps only a reference to the element name, so the string passed in must outlive this spec.
    // The pool's table passes the long-lived kElem constants.
    StatementListChild(const VxString& element, Getter getter, Setter setter)
        : m_element(element), m_get(getter), m_set(setter) {}
    // Fetches the list through the stored getter pointer and lets ConnectStrings write each entry
    // under m_element.
    void Write(ElementWriter& out, const Ref<AConnectionPool>& o) const override {
        std::vector<VxStringBoolean> entries;
        (o.Get()->*m_get)(entries);
        out.ConnectStrings(entries, m_element);
    }
    bool Matches(VxStringView name) const override { return name == m_element; }
    // Claims a value only when its getter is this list's own getter, so each of the pool's four
    // lists claims just its own values.
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(m_get); }

    // Depth 1 is an entry element, and each one starts a new entry. Text from elements at depth 2
    // or deeper is appended to the most recent entry.
    class Reader : public ChildReader<AConnectionPool> {
    public:
        explicit Reader(const StatementListChild& spec) : m_spec(spec) {}
        // m_depth follows the element just started, so Characters knows how deep the current text
        // lies.
        void Start(QuorvexObject&, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            m_depth = depth;
            if (depth != 1) return;
            VxStringBoolean entry;
            const AttributeMap map(attrs);
            QuorvexObject::ReadBool(kAttrFlag, map, entry.flag);
            // Reset before reading so an entry without exactLineEnds never inherits the previous
            // entry's setting.
            m_exact = false;
            QuorvexObject::ReadBool(kAttrExactLineEnds, map, m_exact);
            // The entry is pushed before any of its text arrives, so Characters always has a
            // back() to append to.
            m_entries.push_back(entry);
        }
        // Drops m_depth back to the parent's depth, so text after a closed Value, back at entry
        // level, is skipped. Returns true only for elements nested inside an entry.
        bool End(QuorvexObject&, int depth) override {
            m_depth = depth - 1;
            return depth > 1;
        }
        // The text of any element inside the entry (normally Value) is the statement;
        // text directly inside the entry is not. A statement marked exactLineEnds is taken
        // as it stands.
        void Characters(QuorvexObject&, const XMLCh* chars, XMLSize_t length) override {
            // Also guards back(): text at depth 2 or more can only come inside an entry, which
            // Start at depth 1 has already pushed.
            if (m_depth < 2) return;
            // Exact entries keep the raw characters; others go through AppendCharacters.
            if (m_exact)
                m_entries.back().text.append(chars, length);
            else
                QuorvexObject::AppendCharacters(m_entries.back().text, chars, length);
        }
        // Replaces the pool's list with every entry read, in document order, through the stored
        // setter pointer.
        void Apply(QuorvexObject&, const Ref<AConnectionPool>& o) override { (o.Get()->*m_spec.m_set)(m_entries); }

    private:
        // Refers to the spec, which lives in the static pool table for the rest of the program.
        const StatementListChild& m_spec;
        std::vector<VxStringBoolean> m_entries;
        int m_depth = 0;
        // Must be reset for each entry; Start does this before reading the attribute.
        bool m_exact = false;  // of the entry being read
    };
    ReaderPtr<AConnectionPool> NewReader(RunArena& arena) const override {
        return ReaderPtr<AConnectionPool>(arena.New<Reader>(*this));
    }

private:
    const VxString& m_element;
    Getter m_get;
    Setter m_set;
};

// --- Tables -----------------------------------------------------------------------------

// Attributes 1 to 14, which cube tables share.
template <class T>
std::vector<AttributePtr<T>> TableAttributes() {
    // Returns a new vector on each call. Every getter and setter is an ATable member pointer, used
    // as they stand for cube tables as well.
    return {
        Word<T>(kAttrType, &ATable::GetTableType, &ATable::SetTableType, TableTypeToText, TableTypeFromText),
        Bool<T>(kAttrIsCacheable, &ATable::IsCacheable, &ATable::SetCacheable, BoolStyle::kOnlyFalse, false),
        Bool<T>(kAttrIsCacheEventTable, &ATable::IsCacheEventTable, &ATable::SetCacheEventTable, BoolStyle::kOnlyTrue,
                false),
        Number<T, uint32_t>(kAttrCacheExpiry, &ATable::GetCacheExpiry, &ATable::SetCacheExpiry, 0u, 0u),
        Number<T, uint32_t>(kAttrPollFreq, &ATable::GetPollFrequency, &ATable::SetPollFrequency,
                            ATable::kDefaultPollFrequency, ATable::kDefaultPollFrequency),
        Position<T>(),
        RowCount<T>(kAttrRowCount, &ATable::GetRowCount, &ATable::SetRowCount),
        Date<T>(kAttrLastUpdated, &ATable::GetLastUpdated, &ATable::SetLastUpdated),
        Text<T>(kAttrScriptPath, &ATable::GetScriptPath, &ATable::SetScriptPath),
        Text<T>(kAttrExtName, &ATable::GetExternalName, &ATable::SetExternalName),
        Bool<T>(kAttrIsSysGen, &ATable::IsSysGen, &ATable::SetSysGen, BoolStyle::kOnlyTrue, false),
        Bool<T>(kAttrIsOverrideCacheProp, &ATable::IsOverrideCacheProp, &ATable::SetOverrideCacheProp,
                BoolStyle::kOnlyTrue, false),
        Bool<T>(kAttrIsDDLAggr, &ATable::IsDDLAggr, &ATable::SetDDLAggr, BoolStyle::kOnlyTrue, false),
    };
}
}  // namespace

// Database: the custom type attribute and a dbFlag number, then the features block, a persisted
// connection pool reference and the list of display folders.
const ElementSpec<ADatabase>& DatabaseElement() {
    // The custom attribute and child are held through std::make_shared, alongside the entries the
    // helper functions return.
    static const ElementSpec<ADatabase> spec{
        .attributes =
            {
                std::make_shared<DatabaseTypeAttribute>(),
                // Written as a signed 32-bit number, so read as one.
                Number<ADatabase, int32_t>(kAttrDbFlag, &ADatabase::GetDbFlag, &ADatabase::SetDbFlag, 0, 0),
            },
        .children =
            {
                std::make_shared<FeaturesChild>(),
                TaggedRef<ADatabase>(kElemPersistConnPool, &ADatabase::GetPersistConnPool,
                                     &ADatabase::SetPersistConnPool, AnyAs(kConnectionPool)),
                RefList<ADatabase>(kElemDisplayFolders, &ADatabase::GetDisplayFolders, AnyAs(kPhysicalDisplayFolder)),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Connection pool: a long attribute list, then four statement lists and three ignored references
// as children.
const ElementSpec<AConnectionPool>& ConnectionPoolElement() {
    using P = AConnectionPool;
    // The four statement lists share one class but each holds its own element name and accessor
    // pair, so each matches, writes and reads only its own list.
    static const ElementSpec<P> spec{
        .attributes =
            {
                Text<P>(kAttrUser, &P::GetUser, &P::SetUser),
                Bytes<P>(kAttrPassword, &P::GetPassword, &P::SetPassword),
                Number<P, uint32_t>(kAttrTimeout, &P::GetTimeout, &P::SetTimeout, std::nullopt, 0u),
                Number<P, uint32_t>(kAttrMaxConnDiff, &P::GetMaxConnDiff, &P::SetMaxConnDiff, std::nullopt, 0u),
                Number<P, int32_t>(kAttrMaxConn, &P::GetMaxConnections, &P::SetMaxConnections, std::nullopt, 0),
                Text<P>(kAttrDataSource, &P::GetDataSource, &P::SetDataSource),
                Word<P>(kAttrType, &P::GetCallInterface, &P::SetCallInterface, CallInterfaceToText,
                        CallInterfaceFromText),
                Bool<P>(kAttrReqQualifedTableName, &P::IsReqQualifiedTableName, &P::SetReqQualifiedTableName,
                        BoolStyle::kAlways, false),
                Bool<P>(kAttrIsSharedLogin, &P::IsSharedLogin, &P::SetSharedLogin, BoolStyle::kAlways, false),
                Bool<P>(kAttrIsConcurrentQueriesInConnection, &P::IsConcurrentQueriesInConnection,
                        &P::SetConcurrentQueriesInConnection, BoolStyle::kAlways, false),
                Bool<P>(kAttrIsCloseAfterEveryRequest, &P::IsCloseAfterEveryRequest, &P::SetCloseAfterEveryRequest,
                        BoolStyle::kAlways, false),
                Bool<P>(kAttrIsAsyncExecution, &P::IsAsyncExecution, &P::SetAsyncExecution, BoolStyle::kOnlyTrue,
                        false),
                Text<P>(kAttrXslPath, &P::GetXslPath, &P::SetXslPath),
                Number<P, uint32_t>(kAttrXmlRefreshInterval, &P::GetXmlRefreshInterval, &P::SetXmlRefreshInterval, 0u,
                                    0u),
                Text<P>(kAttrScriptPath, &P::GetScriptPath, &P::SetScriptPath),
                Word<P>(kAttrOutputType, &P::GetOutputType, &P::SetOutputType, OutputTypeToText, OutputTypeFromText),
                Text<P>(kAttrGwDelim, &P::GetGatewayDelimiter, &P::SetGatewayDelimiter),
                Text<P>(kAttrXpath, &P::GetXPath, &P::SetXPath),
                Text<P>(kAttrConvertScriptPath, &P::GetConvertScriptPath, &P::SetConvertScriptPath),
                Number<P, uint32_t>(kAttrBulkInsertBufferSize, &P::GetBulkInsertBufferSize, &P::SetBulkInsertBufferSize,
                                    std::nullopt, 0u),
                Text<P>(kAttrTempTableOwner, &P::GetTempTableOwner, &P::SetTempTableOwner),
                Text<P>(kAttrTempTablePrefix, &P::GetTempTablePrefix, &P::SetTempTablePrefix),
                Number<P, uint32_t>(kAttrTransactionBoundary, &P::GetTransactionBoundary, &P::SetTransactionBoundary,
                                    std::nullopt, 0u),
                Text<P>(kAttrXmlaInfo, &P::GetXmlaInfo, &P::SetXmlaInfo),
                Text<P>(kAttrXmlaCatalog, &P::GetXmlaCatalog, &P::SetXmlaCatalog),
                Bool<P>(kAttrXmlaUseSession, &P::IsXmlaUseSession, &P::SetXmlaUseSession, BoolStyle::kAlways, false),
                Bool<P>(kAttrMultiThreaded, &P::IsMultiThreaded, &P::SetMultiThreaded, BoolStyle::kOnlyFalse, true),
                Text<P>(kAttrXmlHeaderPath, &P::GetXmlHeaderPath, &P::SetXmlHeaderPath),
                Text<P>(kAttrTrailerPath, &P::GetTrailerPath, &P::SetTrailerPath),
                Bool<P>(kAttrSupportParams, &P::IsSupportParams, &P::SetSupportParams, BoolStyle::kOnlyFalse, true),
                Word<P>(kAttrIsolationLevel, &P::GetIsolationLevel, &P::SetIsolationLevel, IsolationLevelToText,
                        IsolationLevelFromText),
                // Settings the reader always knew: written too, so that they survive.
                Bool<P>(kAttrUnicodeDB, &P::IsUnicodeDB, &P::SetUnicodeDB, BoolStyle::kOnlyTrue, false),
                Bool<P>(kAttrIgnoreFirstLine, &P::IsIgnoreFirstLine, &P::SetIgnoreFirstLine, BoolStyle::kOnlyTrue,
                        false),
                Text<P>(kAttrTempTableDatabase, &P::GetTempTableDatabase, &P::SetTempTableDatabase),
                Text<P>(kAttrTempTableSpace, &P::GetTempTableSpace, &P::SetTempTableSpace),
                Text<P>(kAttrExecuteOnCmd, &P::GetExecuteOnCmd, &P::SetExecuteOnCmd),
            },
        .children =
            {
                std::make_shared<StatementListChild>(kElemAfterQueryString, &P::GetAfterQueryStrings,
                                                     &P::SetAfterQueryStrings),
                std::make_shared<StatementListChild>(kElemBeforeQueryString, &P::GetBeforeQueryStrings,
                                                     &P::SetBeforeQueryStrings),
                std::make_shared<StatementListChild>(kElemPostConnectString, &P::GetPostConnectStrings,
                                                     &P::SetPostConnectStrings),
                std::make_shared<StatementListChild>(kElemPreDisconnectString, &P::GetPreDisconnectStrings,
                                                     &P::SetPreDisconnectStrings),
                IgnoredRef<P>(kElemRelationalConnPool, AnyAs(kConnectionPool)),
                IgnoredRef<P>(kElemRelationalDataFolder, OnlyRefsTo({kCatalog, kSchema})),
                IgnoredRef<P>(kElemSQLBypassDB, AnyAs(kDatabase)),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// LDAP server: attributes only, with the password held through Bytes rather than Text.
const ElementSpec<ALdapServer>& LDAPServerElement() {
    using L = ALdapServer;
    // Port, version, timeout and cache settings are signed 32-bit numbers.
    static const ElementSpec<L> spec{
        .attributes =
            {
                Text<L>(kAttrHostName, &L::GetHostName, &L::SetHostName),
                Number<L, int32_t>(kAttrPort, &L::GetPort, &L::SetPort, std::nullopt, 0),
                Number<L, int32_t>(kAttrVersion, &L::GetVersion, &L::SetVersion, std::nullopt, 0),
                Text<L>(kAttrBaseDN, &L::GetBaseDN, &L::SetBaseDN),
                Text<L>(kAttrBindDN, &L::GetBindDN, &L::SetBindDN),
                Text<L>(kAttrUserNameAttrType, &L::GetUserNameAttrType, &L::SetUserNameAttrType),
                Text<L>(kAttrDomainID, &L::GetDomainID, &L::SetDomainID),
                Bytes<L>(kAttrPassword, &L::GetPassword, &L::SetPassword),
                Number<L, int32_t>(kAttrTimeout, &L::GetTimeout, &L::SetTimeout, std::nullopt, 0),
                Number<L, int32_t>(kAttrCacheExpiry, &L::GetCacheExpiry, &L::SetCacheExpiry, std::nullopt, 0),
                Number<L, int32_t>(kAttrCacheEntries, &L::GetCacheEntries, &L::SetCacheEntries, std::nullopt, 0),
                Bool<L>(kAttrIsADSI, &L::IsADSI, &L::SetADSI, BoolStyle::kAlways, false),
                Bool<L>(kAttrUseSSL, &L::IsUseSSL, &L::SetUseSSL, BoolStyle::kAlways, false),
                Text<L>(kAttrKeyFile, &L::GetKeyFile, &L::SetKeyFile),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Custom authenticator: attributes only, the hidden parameter held through Bytes.
const ElementSpec<ACustomAuthenticator>& CustomAuthenticatorElement() {
    using C = ACustomAuthenticator;
    static const ElementSpec<C> spec{
        .attributes =
            {
                Number<C, int32_t>(kAttrCacheExpiry, &C::GetCacheExpiry, &C::SetCacheExpiry, std::nullopt, 0),
                Number<C, int32_t>(kAttrCacheEntries, &C::GetCacheEntries, &C::SetCacheEntries, std::nullopt, 0),
                Text<C>(kAttrPath, &C::GetPath, &C::SetPath),
                Text<C>(kAttrConfigParam, &C::GetConfigParam, &C::SetConfigParam),
                Bytes<C>(kAttrHiddenParam, &C::GetHiddenParam, &C::SetHiddenParam),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Physical catalog: no attributes, and one dynamic-name reference to a variable.
const ElementSpec<ACatalog>& PhysicalCatalogElement() {
    // RefStore::kFirstWins governs which of several dynamic-name references is stored.
    static const ElementSpec<ACatalog> spec{
        .children =
            {
                // Only the first reference counts; the rest are read as the catalog's own children.
                TaggedRef<ACatalog>(kElemDynamicName, &ACatalog::GetDynamicName, &ACatalog::SetDynamicName,
                                    AnyAs(kVariable), RefStore::kFirstWins),
            },
    };
    return spec;
}

// Schema: the same single dynamic-name reference as the catalog, also kFirstWins.
const ElementSpec<ASchema>& SchemaElement() {
    static const ElementSpec<ASchema> spec{
        .children =
            {
                TaggedRef<ASchema>(kElemDynamicName, &ASchema::GetDynamicName, &ASchema::SetDynamicName,
                                   AnyAs(kVariable), RefStore::kFirstWins),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Built by a lambda that runs once, while the static is initialized, so the shared table
// attributes can be extended before the spec becomes const.
const ElementSpec<ATable>& PhysicalTableElement() {
    static const ElementSpec<ATable> spec = [] {
        // The shared attributes come first; the table-only ones below are appended after them.
        ElementSpec<ATable> s{.attributes = TableAttributes<ATable>()};
        s.attributes.insert(s.attributes.end(),
                            {
                                Bool<ATable>(kAttrIsDeployedView, &ATable::IsDeployedView, &ATable::SetDeployedView,
                                             BoolStyle::kOnlyTrue, false),
                                Text<ATable>(kAttrUri, &ATable::GetURI, &ATable::SetURI),
                                Text<ATable>(kAttrXslPath, &ATable::GetXslPath, &ATable::SetXslPath),
                                Number<ATable, uint32_t>(kAttrMaxConn, &ATable::GetMaxConnections,
                                                         &ATable::SetMaxConnections, std::nullopt, 10u),
                                Number<ATable, uint32_t>(kAttrXmlRefreshInterval, &ATable::GetXmlRefreshInterval,
                                                         &ATable::SetXmlRefreshInterval, 0u, 0u),
                                Text<ATable>(kAttrHints, &ATable::GetHints, &ATable::SetHints),
                                Bool<ATable>(kAttrExtGWInProcess, &ATable::IsExtGatewayInProcess,
                                             &ATable::SetExtGatewayInProcess, BoolStyle::kOnlyTrue, false),
                                Text<ATable>(kAttrGwDelim, &ATable::GetGatewayDelimiter, &ATable::SetGatewayDelimiter),
                            });
        // Assigned after the attributes, inside the same lambda.
        s.children = {
            // A source table is set once every table exists and is applied.
            TaggedRef<ATable>(kElemSourceTable, &ATable::GetSourceTable, &ATable::SetSourceTable, AnyAs(kTable),
                              RefStore::kLastWins, ApplyPass::kDeferred),
            DbMap<ATable>(&ATable::GetDbSpecificStrings, &ATable::SetDbSpecificStrings),
            TaggedRef<ATable>(kElemAggrConnPool, &ATable::GetAggrConnPool, &ATable::SetAggrConnPool,
                              AnyAs(kConnectionPool)),
            BareRef<ATable>(kVariable, &ATable::GetDynamicName, &ATable::SetDynamicName),
        };
        // The finished spec initializes the static, and the lambda never runs again.
        return s;
    }();
    return spec;
}

// Physical column: type info, external name, row count and last-updated date, then dynamic-name
// and source-column references and an ignored picklist.
const ElementSpec<AColumn>& PhysicalColumnElement() {
    static const ElementSpec<AColumn> spec{
        .attributes =
            {
                TypeInfo<AColumn>(&AColumn::GetTypeInfo, &AColumn::SetTypeInfo),
                Text<AColumn>(kAttrExtName, &AColumn::GetExternalName, &AColumn::SetExternalName),
                RowCount<AColumn>(kAttrRowCount, &AColumn::GetRowCount, &AColumn::SetRowCount),
                Date<AColumn>(kAttrLastUpdated, &AColumn::GetLastUpdated, &AColumn::SetLastUpdated),
            },
        .children =
            {
                TaggedRef<AColumn>(kElemDynamicName, &AColumn::GetDynamicName, &AColumn::SetDynamicName,
                                   AnyAs(kVariable)),
                TaggedRef<AColumn>(kElemSourceColumn, &AColumn::GetSourceColumn, &AColumn::SetSourceColumn,
                                   AnyAs(kColumn)),
                IgnoredRefList<AColumn>(kElemPicklistColumns, AnyAs(kColumn)),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Table key: one column list whose references may point to ordinary or cube columns.
const ElementSpec<ATableKey>& PhysicalKeyElement() {
    static const ElementSpec<ATableKey> spec{
        .children = {RefList<ATableKey>(kElemColumns, &ATableKey::GetColumns, OnlyRefsTo({kColumn, kCubeColumn}))},
    };
    // Returned by reference to the function's static.
    return spec;
}

// Foreign key: hints text, its column list, and the counterpart key it points to.
const ElementSpec<AForeignKey>& PhysicalForeignKeyElement() {
    static const ElementSpec<AForeignKey> spec{
        .attributes = {Text<AForeignKey>(kAttrHints, &AForeignKey::GetHints, &AForeignKey::SetHints)},
        .children =
            {
                RefList<AForeignKey>(kElemColumns, &AForeignKey::GetColumns, AnyAs(kColumn)),
                TaggedRef<AForeignKey>(kElemCounterPartKey, &AForeignKey::GetCounterPartKey,
                                       &AForeignKey::SetCounterPartKey, AnyAs(kPhysicalKey)),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Complex join: the tables it joins, of either kind, and its expression, kept with kExprPhysical.
const ElementSpec<AComplexJoin>& ComplexJoinElement() {
    static const ElementSpec<AComplexJoin> spec{
        .children =
            {
                RefList<AComplexJoin>(kElemTables, &AComplexJoin::GetTables, OnlyRefsTo({kTable, kCubeTable})),
                Expression<AComplexJoin>(&AComplexJoin::GetExpression, &AComplexJoin::SetExpression, kExprPhysical),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Display folder: its table list and a dynamic-name element that has no accessors.
const ElementSpec<APhysicalDisplayFolder>& PhysicalDisplayFolderElement() {
    static const ElementSpec<APhysicalDisplayFolder> spec{
        .children =
            {
                RefList<APhysicalDisplayFolder>(kElemTables, &APhysicalDisplayFolder::GetTables, AnyAs(kTable)),
                // Read like a catalog's and applied to nothing.
                TaggedRef<APhysicalDisplayFolder>(kElemDynamicName, nullptr, nullptr, AnyAs(kVariable),
                                                  RefStore::kFirstWins),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Cube table: only the shared table attributes, with no children and none of the physical-table
// extras.
const ElementSpec<ACubeTable>& CubeTableElement() {
    static const ElementSpec<ACubeTable> spec{.attributes = TableAttributes<ACubeTable>()};
    // Returned by reference to the function's static.
    return spec;
}

// Cube column: external name and type info through AColumn's accessors, plus the aggregation type
// through its own.
const ElementSpec<ACubeColumn>& CubeColumnElement() {
    static const ElementSpec<ACubeColumn> spec{
        .attributes =
            {
                Text<ACubeColumn>(kAttrExtName, &AColumn::GetExternalName, &AColumn::SetExternalName),
                Word<ACubeColumn>(kAttrAggrType, &ACubeColumn::GetAggrType, &ACubeColumn::SetAggrType, AggrTypeToText,
                                  AggrTypeFromText),
                TypeInfo<ACubeColumn>(&AColumn::GetTypeInfo, &AColumn::SetTypeInfo),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Hierarchy: member type, external name, hierarchy type, row count, time-dimension flag and
// dimension unique name, then a column list and two ignored keys.
const ElementSpec<AHierarchy>& PhysicalHierarchyElement() {
    using H = AHierarchy;
    static const ElementSpec<H> spec{
        .attributes =
            {
                Word<H>(kAttrMemberType, &H::GetMemberType, &H::SetMemberType, MemberTypeToText, MemberTypeFromText),
                Text<H>(kAttrExtName, &H::GetExternalName, &H::SetExternalName),
                Word<H>(
                    kAttrType, &H::GetHierarchyType, &H::SetHierarchyType,
                    +[](int32_t type) {
                        // Unary + above turns this captureless lambda into a plain function
                        // pointer. It casts the stored int32_t to the XMLA hierarchy type before
                        // asking for its text.
                        return KpXMLAHierarchy::StringFromHierarchyType(
                            static_cast<KpXMLAHierarchy::HierarchyType>(type));
                    },
                    HierarchyTypeFromText),
                RowCount<H>(kAttrRowCount, &H::GetRowCount, &H::SetRowCount),
                Bool<H>(kAttrIsTimeDim, &H::IsTimeDim, &H::SetTimeDim, BoolStyle::kOnlyTrue, false),
                Text<H>(kAttrDimUniqueName, &H::GetDimUniqueName, &H::SetDimUniqueName),
            },
        .children =
            {
                RefList<H>(kElemColumns, &H::GetColumns, AnyAs(kCubeColumn), /*beforeDescription=*/true),
                IgnoredRef<H>(kElemMemberKey, AnyAs(kCubeColumn)),
                IgnoredRef<H>(kElemParentKey, AnyAs(kCubeColumn)),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

// Physical level: a 16-bit level number, external name and row count, then its cube columns and
// its level key.
const ElementSpec<APhysicalLevel>& PhysicalLevelElement() {
    using L = APhysicalLevel;
    static const ElementSpec<L> spec{
        .attributes =
            {
                Number<L, uint16_t>(kAttrLevelNum, &L::GetLevelNum, &L::SetLevelNum, std::nullopt, uint16_t(0)),
                Text<L>(kAttrExtName, &L::GetExternalName, &L::SetExternalName),
                RowCount<L>(kAttrRowCount, &L::GetRowCount, &L::SetRowCount),
            },
        .children =
            {
                RefList<L>(kElemColumns, &L::GetColumns, AnyAs(kCubeColumn)),
                TaggedRef<L>(kElemLevelKey, &L::GetLevelKey, &L::SetLevelKey, AnyAs(kCubeColumn)),
            },
    };
    // Returned by reference to the function's static.
    return spec;
}

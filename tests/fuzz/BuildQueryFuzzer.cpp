// BuildQuery over arbitrary criteria. The statement is exactly the one the
// rules give: the base text, at most one condition taken from the fixed
// pieces, the ordering and the optional limit, so that no typed character
// ever reaches the SQL text; it carries one parameter marker "?" where the
// condition binds a value and none otherwise, and Params holds that value
// exactly: the typed text (with "%" on both sides for a containment), or
// the serial number as an integer.
//
// The rules are applied here from the other end: of the criteria in their
// fixed order, the last one that applies gives the condition.
//
// Input (FuzzedDataProvider): the last five bytes are, from the end,
// PiciIndex, DangTypesIndex and QtIndex (each the byte's value less 128),
// ExactMatch and Limit200 (lowest bit); before them Name1, Name2, CasNo,
// EngName, IndexNo and DangTypesText, each ended by a backslash and one more
// byte.

#include "FuzzCheck.h"
#include "app/BuildQuery.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace {

struct Expected {
    std::string condition; // "" for none
    std::vector<TParameterValue> params;
};

TSearchCriteria CriteriaFrom(FuzzedDataProvider& input)
{
    TSearchCriteria criteria;
    criteria.PiciIndex = input.ConsumeIntegral<int8_t>();
    criteria.DangTypesIndex = input.ConsumeIntegral<int8_t>();
    criteria.QtIndex = input.ConsumeIntegral<int8_t>();
    criteria.ExactMatch = input.ConsumeBool();
    criteria.Limit200 = input.ConsumeBool();
    criteria.Name1 = input.ConsumeRandomLengthString();
    criteria.Name2 = input.ConsumeRandomLengthString();
    criteria.CasNo = input.ConsumeRandomLengthString();
    criteria.EngName = input.ConsumeRandomLengthString();
    criteria.IndexNo = input.ConsumeRandomLengthString();
    criteria.DangTypesText = input.ConsumeRandomLengthString();
    return criteria;
}

// One or more ASCII digits whose value fits a 32-bit signed integer.
std::optional<std::int32_t> SerialNumber(const std::string& text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Expected Name(const std::string& column, const std::string& text, bool exact)
{
    if (exact)
        return {column + " = ? ", {text}};
    return {column + " like ? ", {"%" + text + "%"}};
}

Expected ExpectedCondition(const TSearchCriteria& c)
{
    if (c.IndexNo != "0") {
        if (const auto number = SerialNumber(c.IndexNo))
            return {"index_id = ? ", {*number}};
    }
    switch (c.QtIndex) {
    case 2: return {" drugchem > 0 ", {}};
    case 3: return {" drugchem = 1 ", {}};
    case 4: return {" drugchem = 2 ", {}};
    case 5: return {" drugchem = 3 ", {}};
    case 7: return {" exploidchem > 0 ", {}};
    }
    if (c.DangTypesIndex != 0)
        return {"dangtypes like ? ", {"%" + c.DangTypesText + "%"}};
    if (!c.EngName.empty())
        return Name("name_eng", c.EngName, c.ExactMatch);
    switch (c.PiciIndex) {
    case 1: return {"Iadmin_no > 0 ", {}};
    case 2: return {"Iadmin_no = 1 ", {}};
    case 3: return {"Iadmin_no = 2 ", {}};
    }
    if (!c.CasNo.empty())
        return {"A.cas = ? ", {c.CasNo}};
    if (!c.Name2.empty())
        return Name("name2", c.Name2, c.ExactMatch);
    if (!c.Name1.empty())
        return Name("name1", c.Name1, c.ExactMatch);
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const TSearchCriteria criteria = CriteriaFrom(input);
    const TSearchStatement statement = BuildQuery(criteria);

    const Expected expected = ExpectedCondition(criteria);
    std::string sql = CatalogueBaseSQL;
    if (!expected.condition.empty())
        sql += " where " + expected.condition;
    sql += " order by Id ";
    if (criteria.Limit200)
        sql += " LIMIT 200 ";

    Require(statement.SQL.rfind(CatalogueBaseSQL, 0) == 0, "the statement begins with the base text");
    const auto markers = std::count(statement.SQL.begin(), statement.SQL.end(), '?');
    Require(markers <= 1, "the statement carries at most one parameter marker");
    Require(std::size_t(markers) == statement.Params.size(), "one bound value for each parameter marker");
    Require(statement.SQL == sql, "the statement is made of the fixed pieces the rules choose");
    Require(statement.Params == expected.params, "the bound value is the typed text as the rules give it");
    Require(statement.IndexNoRejected == (criteria.IndexNo != "0" && !SerialNumber(criteria.IndexNo)),
            "a serial number that is neither \"0\" nor a whole number is rejected");
    return 0;
}

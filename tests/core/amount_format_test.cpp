#include "core/amount_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/format_text.h"
#include "core/money_format.h"
#include "sandbox/hub/hub.h"
#include "tests/support/hub_access.h"

namespace vendrel {
namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

struct StyleCase {
  AmountStyle style;
  std::int64_t amount;
  const char* expected;
};

void ExpectStyles(const CFormatAmountStruct& formats, std::initializer_list<StyleCase> cases,
                  const std::string& outer_template = {}) {
  for (const auto& [style, amount, expected] : cases) {
    EXPECT_EQ(formats.FormatAmount(amount, style, outer_template), expected) << "style " << static_cast<int>(style);
  }
}

struct TemplateCase {
  const char* format;
  std::int64_t amount;
  std::string expected;
};

void ExpectTemplates(std::initializer_list<TemplateCase> cases) {
  for (const auto& [format, amount, expected] : cases) {
    EXPECT_EQ(CMoneyFormat(format, "$", "EUR").FormatAmount(amount), expected) << format;
  }
}

using enum AmountStyle;

TEST(AmountFormatTest, WritesEveryStyleWithTheDefaults) {
  ExpectStyles({}, {{Default, 1234, "$12.34"},
                    {Default, 0, "$0"},
                    {SmartSize, -1200, "$-12"},
                    {SmartSize, -1234, "$-12.34"},
                    {Integer, 199, "$1"},
                    {Integer, -199, "$-1"},
                    {Integer, kLargest, "$92233720368547758"},
                    {Compact, -5, "$-0.05"},
                    {Compact, 900719925474099, "$9007199254740.99"},
                    {Long, 0, "$0.00"},
                    {Long, 99999, "$999.99"},
                    {Long, 100000, "$1,000.00"},
                    {Long, -123456, "$-1,234.56"},
                    {Long, kLargest, "$92,233,720,368,547,758.07"},
                    {Long, kSmallest, "$-92,233,720,368,547,758.08"},
                    {LongParOnNeg, 123456, "$1,234.56"},
                    {LongParOnNeg, -123456, "$(1,234.56)"},
                    {CoinSize, 250, "$2.50"},
                    {NoFormat, 1234, "$"},
                    {static_cast<AmountStyle>(11), 1234, "$"},
                    {static_cast<AmountStyle>(-1), 1234, "$"}});
}

TEST(AmountFormatTest, OuterTemplateWrapsAllButTheStylesWithoutSign) {
  ExpectStyles({},
               {{Default, 1234, "Balance: $12.34"},
                {CoinSize, 200, "Balance: $2"},
                {IntegerNoCurrencySign, 199, "1"},
                {CompactNoCurrencySign, 200, "2.00"},
                {SmartSizeNoCurrencySign, 200, "2"},
                {SmartSizeNoCurrencySign, 201, "2.01"}},
               "Balance: [amount]");
}

TEST(AmountFormatTest, CompactFormatCutsUnlessThereIsACentsFormat) {
  CFormatAmountStruct formats;
  formats.compact = "%.0f";
  ExpectStyles(formats, {{Compact, 1290, "$12"}, {Compact, 1299, "$13"}, {Compact, -1210, "$-13"}});
  formats.compact = "%.1f";
  ExpectStyles(formats, {{Compact, 1299, "$12.9"}, {Compact, 230, "$2.3"}});
  formats.compact = "%.2g";
  ExpectStyles(formats, {{Compact, 1290, "$13"}});
  formats.compact_cents = ",%02d";
  ExpectStyles(formats,
               {{Compact, 5, "$0,05"}, {Compact, -50, "$-0,50"}, {Compact, kSmallest, "$-92233720368547758,08"}});
}

TEST(AmountFormatTest, CoinSizesTakeNoCurrencyTemplate) {
  CFormatAmountStruct formats;
  formats.coinsize_cent = "%dc";
  ExpectStyles(formats, {{CoinSize, 99, "99c"}, {CoinSize, -300, "-300c"}, {CoinSize, 100, "$1"}});
  formats.coinsize = "%.2f EUR";
  ExpectStyles(formats, {{CoinSize, 50, "<50c>"}, {CoinSize, 250, "<2.50 EUR>"}}, "<[amount]>");
  formats.coinsize_cent.clear();
  ExpectStyles(formats, {{CoinSize, 50, "0.50 EUR"}});
}

TEST(AmountFormatTest, ReadsEveryFormatFromTheHub) {
  sandbox::Transcript transcript;
  sandbox::Hub hub(transcript);
  HubAccess access(hub);
  hub.settings = {{"format_currency", "[amount] ?"},
                  {"format_currency_EUR", "[amount] €"},
                  {"format_integer", "%I64d,-"},
                  {"format_compact", "%.1f"},
                  {"format_compact_EUR", ""},
                  {"format_compact_cents_SEK", ":%02d"},
                  {"format_long", "%2d%s"},
                  {"format_long_cents", ",%02d"},
                  {"format_long_thousands", ".%03d%s"},
                  {"format_coinsize", "%.1f!"},
                  {"format_coinsize_cent", "%dc"}};
  ExpectStyles(CCurrencyFormatAmountStruct(&access, "EUR"), {{Integer, 1200, "12,- €"},
                                                             {Compact, 1234, "12.34 €"},
                                                             {Long, 123456, " 1.234,56 €"},
                                                             {CoinSize, 150, "1.5!"},
                                                             {CoinSize, 50, "50c"}});
  ExpectStyles(CCurrencyFormatAmountStruct(&access, "SEK"), {{Compact, 1234, "12:34 ?"}});
  ExpectStyles(CCurrencyFormatAmountStruct(&access, ""), {{Compact, 1234, "12.3 ?"}});
  ExpectStyles(CCurrencyFormatAmountStruct(nullptr, "EUR"), {{Compact, 1234, "$12.34"}});
  hub.EndModule();
  EXPECT_EQ(transcript.TakeFailures(), sandbox::Transcript::Lines{});
}

TEST(AmountFormatTest, TheBalanceTemplateWinsOverTheCurrencyTemplate) {
  sandbox::Transcript transcript;
  sandbox::Hub hub(transcript);
  HubAccess access(hub);
  for (const char* name : {"format_currency", "format_currency_GBP", "format_balance", "format_balance_GBP"}) {
    hub.settings[name] = name;
    EXPECT_EQ(CHubFormatAmountStruct(&access, "GBP").currency, name);
  }
  hub.settings["format_balance_GBP"] = "";
  EXPECT_EQ(CHubFormatAmountStruct(&access, "GBP").currency, "format_currency_GBP");
}

TEST(MoneyFormatTest, ReadsTheTemplateGrammar) {
  ExpectTemplates({{"[CURRENCY_SIGN][AMOUNT/100].[AMOUNT%100|2] (DELIMITER=,|DECIMALMARK=.)", 123405, "$1,234.05"},
                   {" [amountf/100|2] [currency_code] (delimiter=,||other|x=y)", 123450, "1,234.50 EUR"},
                   {" [AMOUNT] ", 5, " 5 "},
                   {"[AMOUNT/10] [AMOUNT/1000] [AMOUNT%10] [AMOUNT%1000]", -12345, "-1234 -12 -5 -345"},
                   {"[AMOUNTF|1] [AMOUNTF/10|1] [AMOUNTF/1000|4]", 12345, "12345.0 1234.5 12.3450"},
                   {"Balance] [AMOUNT]", 5, " 5"},
                   {"[PRICE][CURRENCY_SIGN|x][AMOUNT|3|x][AMOUNT||3]", 5, "0055"},
                   {"a[AMOUNT", 5, "aAMOUNT"},
                   {"[AMOUNT] (net) [CURRENCY_CODE]", 5, "5"},
                   {"", 5, ""}});
}

TEST(MoneyFormatTest, GroupsAndScales) {
  ExpectTemplates({{"[AMOUNT%100|2]", -123405, "-5"},
                   {"[AMOUNT](DELIMITER=,)", -123456, "-123,456"},
                   {"[AMOUNT|5](DELIMITER=,)", 12, "00,012"},
                   {"[AMOUNT](DELIMITER=,)", kSmallest, "-9,223,372,036,854,775,808"},
                   {"[AMOUNTF/100|2](DELIMITER= |DECIMALMARK=,)", 123456750, "1 234 567,50"},
                   {"[AMOUNTF/100|2](DELIMITER=,|DECIMALMARK=)", 123456750, "123456750"},
                   {"[AMOUNT/100](1000=K|1000000= M )", 99999, "999"},
                   {"[AMOUNT/100](1000=K|1000000= M )", 1234567, "12K"},
                   {"[AMOUNT/100](1000=K|1000000= M )", 100000000, "1M"},
                   {"[AMOUNT/100](1000=K|1000000= M )", 99999999, "999K"},
                   {"[AMOUNT/100](1000=K)", -1234567, "-12345"},
                   {"[AMOUNT](1K=X|1000=K|1000=T)", 5000, "5T"},
                   {"[AMOUNTF/100|1](1000=K)", 1239999, "12.3K"},
                   {"[AMOUNTF/100](1000000=M)", 123456789, "1.234568M"},
                   {"[AMOUNTF|0](1000000000000000000=E|10000000000000000000=F)", kLargest, "9E"}});
}

TEST(MoneyFormatTest, CutsDecimalsExactlyTowardMinusInfinity) {
  const CMoneyFormat format("[AMOUNTF/100|2]", "", "");
  for (int amount = 0; amount < 10000; ++amount) {
    ASSERT_EQ(format.FormatAmount(amount), FormatText("%d.%02d", amount / 100, amount % 100));
  }
  ExpectTemplates({{"[AMOUNTF/100]", 129950, "1299.500000"},
                   {"[AMOUNTF/100|0]", 129999, "1299"},
                   {"[AMOUNTF/100|1]", -1, "-0.1"},
                   {"[AMOUNTF/100|1]", -110, "-1.1"},
                   {"[AMOUNTF/100|2]", kLargest, "92233720368547758.07"},
                   {"[AMOUNTF/100|1]", kSmallest, "-92233720368547758.1"}});
}

TEST(MoneyFormatTest, ABadArgumentCountsAsNoneAndAHugeOneIsBounded) {
  ExpectTemplates({{"[AMOUNT|x]", 5, "5"},
                   {"[AMOUNT| +2px]", 5, "05"},
                   {"[AMOUNT|99999999999]", 5, "5"},
                   {"[AMOUNTF|-3]", 5, "5.000000"},
                   {"[AMOUNT|2147483647]", 5, std::string(63, '0') + "5"},
                   {"[AMOUNTF|2147483647]", 5, "5." + std::string(64, '0')}});
}

}  // namespace
}  // namespace vendrel

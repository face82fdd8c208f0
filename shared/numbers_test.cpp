#include "shared/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace korvane {
namespace {

TEST(Numbers, NearestTakesHalvesToTheEvenNeighbour) {
  struct Row {
    const char* name;
    double value;
    double expected;
  };
  const Row rows[] = {
      {.name = "half down to even", .value = 2.5, .expected = 2},
      {.name = "half up to even", .value = 3.5, .expected = 4},
      {.name = "negative half to even", .value = -2.5, .expected = -2},
      {.name = "negative half up", .value = -3.5, .expected = -4},
      {.name = "plain rounding", .value = 2.6, .expected = 3},
      {.name = "below a half", .value = -0.4, .expected = 0},
      // 12.25 ms and 12.35 ms in tenths: the products are 122.5 and 123.5.
      {.name = "intercept 12.25 ms x 10", .value = 12.25 * 10, .expected = 122},
      {.name = "intercept 12.35 ms x 10", .value = 12.35 * 10, .expected = 124},
      {.name = "beyond 2^52 unchanged",
       .value = 9007199254740993.0,
       .expected = 9007199254740993.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(nearest(row.value), row.expected);
  }
  EXPECT_TRUE(std::isnan(nearest(std::nan(""))));
  EXPECT_EQ(whole_part(-0.5), -1);
  EXPECT_EQ(whole_part(2.99), 2);
}

TEST(Numbers, WholeConversionsFailOutsideTheirRange) {
  struct Row {
    const char* name;
    double value;
    std::optional<int16_t> int16;
    std::optional<int32_t> int32;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Row rows[] = {
      {.name = "too large for 16 bits", .value = 40000, .int16 = std::nullopt, .int32 = 40000},
      {.name = "rounds down to the 16-bit maximum",
       .value = 32767.4,
       .int16 = 32767,
       .int32 = 32767},
      {.name = "half rounds up past the 16-bit maximum",
       .value = 32767.5,
       .int16 = std::nullopt,
       .int32 = 32768},
      {.name = "half rounds to the even 16-bit minimum",
       .value = -32768.5,
       .int16 = -32768,
       .int32 = -32768},
      {.name = "32-bit maximum", .value = 2147483647.0, .int16 = std::nullopt, .int32 = 2147483647},
      {.name = "half past the 32-bit maximum",
       .value = 2147483647.5,
       .int16 = std::nullopt,
       .int32 = std::nullopt},
      {.name = "below the 32-bit minimum",
       .value = -2147483649.0,
       .int16 = std::nullopt,
       .int32 = std::nullopt},
      {.name = "not a number", .value = nan, .int16 = std::nullopt, .int32 = std::nullopt},
      {.name = "infinity", .value = -inf, .int16 = std::nullopt, .int32 = std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(to_int16(row.value), row.int16);
    EXPECT_EQ(to_int32(row.value), row.int32);
  }
  EXPECT_EQ(to_int16_or(40000, -1), -1);
  EXPECT_EQ(to_int16_or(12.5, -1), 12);
  EXPECT_EQ(to_int32_or(nan, 7), 7);
}

// Picks are kept in single precision and multiplied in double: 0.7 ms is held
// as 0.699999988, so its hundredths round down to 69, while 2.9 ms (held as
// 2.900000095) gives 290.
TEST(Numbers, SinglePrecisionValuesComputeInDouble) {
  EXPECT_EQ(whole_part(static_cast<double>(0.7f) * 100), 69);
  EXPECT_EQ(whole_part(as_single(0.7) * 100), 69);
  EXPECT_EQ(whole_part(as_single(2.9) * 100), 290);
  EXPECT_EQ(whole_part(0.7 * 100), 70);
  EXPECT_EQ(number_text_single(static_cast<float>(69 / 100.0)), " .69");
}

TEST(Numbers, CutsDownForgiveTheLastBitsOfABinaryFraction) {
  struct Row {
    const char* name;
    double value;
    double scale;
    CutAllowance allowance;
    double cut;
  };
  const Row rows[] = {
      {"a millionth of the value keeps the tenth", 4.1999996, 10, {}, 4.2},
      {"a real shortfall is cut", 4.19, 10, {}, 4.1},
      {"towards minus infinity", -0.25, 10, {}, -0.3},
      {"hundredths", 3.4999999, 100, {}, 3.5},
      {"a billionth, at least of one step", 89.5999999999, 10, {1e-9, 1e-9}, 89.6},
      {"the billionth does not reach a twentieth", 89.55, 10, {1e-9, 1e-9}, 89.5},
      {"a fixed allowance: 7.3 held as 7.29999...", 7.3, 100, {0, 1e-7}, 7.3},
      {"0.29 x 100 is 28.999...: kept with the allowance", 0.29, 100, {0, 1e-7}, 0.29},
      {"lost without one", 0.29, 100, {0, 0}, 0.28},
      {"zero stays zero", 0, 10, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(cut_down(row.value, row.scale, row.allowance), row.cut);
  }
  // Rounded to six decimals first (the default), or nine.
  EXPECT_DOUBLE_EQ(cut_down_rounded(11.29999999, 10), 11.3);
  EXPECT_DOUBLE_EQ(cut_down_rounded(11.2999, 10), 11.2);
  EXPECT_DOUBLE_EQ(cut_down_rounded(-0.25, 10), -0.3);
  EXPECT_DOUBLE_EQ(cut_down_rounded(0.3, 100, 1e9), 0.3);
  EXPECT_DOUBLE_EQ(cut_down_rounded(0.2999999, 100, 1e9), 0.29);
  EXPECT_TRUE(std::isnan(cut_down(NAN, 10)));
  EXPECT_TRUE(std::isnan(cut_down_rounded(NAN, 10)));
}

TEST(Numbers, LeadingNumberReadsWhatATextBeginsWith) {
  struct Row {
    const char* name;
    std::string text;
    double expected;
  };
  const Row rows[] = {
      {.name = "empty", .text = "", .expected = 0},
      {.name = "no number", .text = "abc", .expected = 0},
      {.name = "blanks inside the digits", .text = " 1 2", .expected = 12},
      {.name = "tabs and line feeds skipped", .text = "\t\n 4\t2\n", .expected = 42},
      {.name = "comma ends the number", .text = " 12,5", .expected = 12},
      {.name = "letters end the number", .text = "12.5abc", .expected = 12.5},
      {.name = "percent sign ends it", .text = " 5%", .expected = 5},
      {.name = "second point ends it", .text = "1.2.3", .expected = 1.2},
      {.name = "no digit before the point", .text = ".5", .expected = 0.5},
      {.name = "negative fraction", .text = "-.25", .expected = -0.25},
      {.name = "plus sign", .text = "+7", .expected = 7},
      {.name = "blank after the sign", .text = "- 5", .expected = -5},
      {.name = "two signs", .text = "--5", .expected = 0},
      {.name = "point alone", .text = ".", .expected = 0},
      {.name = "sign alone", .text = "-", .expected = 0},
      {.name = "exponent E", .text = "1.5E+2", .expected = 150},
      {.name = "exponent lower case negative", .text = "25e-1", .expected = 2.5},
      {.name = "exponent D", .text = "2D3", .expected = 2000},
      {.name = "exponent without digits", .text = "1e", .expected = 1},
      {.name = "exponent sign without digits", .text = "7E-x", .expected = 7},
      {.name = "E form as the suite writes it", .text = " 1.5E-05", .expected = 1.5e-5},
      {.name = "signed form with its blank", .text = " .5", .expected = 0.5},
      {.name = "many digits",
       .text = "123456789012345678901234567890",
       .expected = 1.2345678901234568e29},
      {.name = "long fraction", .text = "0.1000000000000000000000000001", .expected = 0.1},
      {.name = "negative zero reads as zero", .text = "-0", .expected = 0},
      {.name = "underflow gives zero", .text = "1e-400", .expected = 0},
      {.name = "huge exponent of zero", .text = "0e99999999999999999999", .expected = 0},
      {.name = "hex up to 4 digits is 16-bit", .text = "&HFFFF", .expected = -1},
      {.name = "hex 16-bit minimum", .text = "&H8000", .expected = -32768},
      {.name = "hex small", .text = "&hff", .expected = 255},
      {.name = "hex with blanks", .text = " & H 1 0", .expected = 16},
      {.name = "hex trailing ampersand is 32-bit", .text = "&HFFFF&", .expected = 65535},
      {.name = "hex colour", .text = "&H00FF0000&", .expected = 16711680},
      {.name = "hex five digits is 32-bit", .text = "&H10000", .expected = 65536},
      {.name = "hex eight digits signed", .text = "&HFFFFFFFF", .expected = -1},
      {.name = "hex leading zeros do not count", .text = "&H0000FFFF", .expected = -1},
      {.name = "hex beyond 32 bits", .text = "&H123456789", .expected = 4886718345.0},
      {.name = "hex stops at a non-digit", .text = "&H1FG", .expected = 31},
      {.name = "hex without digits", .text = "&Hxyz", .expected = 0},
      {.name = "ampersand alone", .text = "&", .expected = 0},
      {.name = "octal", .text = "&O17", .expected = 15},
      {.name = "octal 16-bit", .text = "&O177777", .expected = -1},
      {.name = "octal stops at 8", .text = "&O78", .expected = 7},
      {.name = "sign before hex", .text = "-&H10", .expected = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(leading_number(row.text), row.expected);
  }
  EXPECT_FALSE(std::signbit(leading_number("-0.0")));
  EXPECT_EQ(leading_number("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(leading_number("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(leading_number(std::string("12\0"
                                       "3",
                                       4)),
            12);
  EXPECT_FALSE(to_int16(leading_number("1e400")).has_value());
}

TEST(Numbers, WholeTextNumberTakesOnlyTextsThatAreNumbers) {
  struct Row {
    const char* name;
    std::string text;
    std::optional<double> expected;
  };
  const Row rows[] = {
      {.name = "plain", .text = "100.5", .expected = 100.5},
      {.name = "blanks and tabs around", .text = " \t-12.25 \t", .expected = -12.25},
      {.name = "plus sign", .text = "+7", .expected = 7},
      {.name = "point first", .text = ".5", .expected = 0.5},
      {.name = "point last", .text = "5.", .expected = 5},
      {.name = "exponents", .text = "1.5E+2", .expected = 150},
      {.name = "exponent D lower case", .text = "2d-1", .expected = 0.2},
      {.name = "underflow gives zero", .text = "1e-400", .expected = 0},
      {.name = "digits", .text = "3", .expected = 3},
      {.name = "zero with exponent", .text = "0e5", .expected = 0},
      {.name = "trailing letter", .text = "3x", .expected = std::nullopt},
      {.name = "hexadecimal without digits", .text = "&H", .expected = std::nullopt},
      {.name = "empty", .text = "", .expected = std::nullopt},
      {.name = "blanks only", .text = "  ", .expected = std::nullopt},
      {.name = "heading word", .text = "Station", .expected = std::nullopt},
      {.name = "decimal comma", .text = "12,5", .expected = std::nullopt},
      {.name = "trailing letters", .text = "12.5m", .expected = std::nullopt},
      {.name = "percent", .text = "5%", .expected = std::nullopt},
      {.name = "blank inside", .text = "1 2", .expected = std::nullopt},
      {.name = "point alone", .text = ".", .expected = std::nullopt},
      {.name = "sign alone", .text = "-", .expected = std::nullopt},
      {.name = "two points", .text = "1.2.3", .expected = std::nullopt},
      {.name = "exponent without digits", .text = "1e", .expected = std::nullopt},
      {.name = "hexadecimal", .text = "&H10", .expected = std::nullopt},
      {.name = "infinity word", .text = "inf", .expected = std::nullopt},
      {.name = "not a number word", .text = "nan", .expected = std::nullopt},
      {.name = "overflow", .text = "1e400", .expected = std::nullopt},
      {.name = "NUL inside",
       .text = std::string("12\0"
                           "3",
                           4),
       .expected = std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(whole_text_number(row.text), row.expected);
  }
}

TEST(Numbers, FieldNumberStopsAtTheFirstCharacterOfNoNumber) {
  struct Row {
    const char* name;
    std::string text;
    double expected;
  };
  const Row rows[] = {
      {.name = "plain", .text = "240.6", .expected = 240.6},
      {.name = "leading blanks and tabs", .text = " \t 35", .expected = 35},
      {.name = "signs", .text = "-30", .expected = -30},
      {.name = "plus", .text = "+12", .expected = 12},
      {.name = "point first", .text = ".5", .expected = 0.5},
      {.name = "point last", .text = "5.", .expected = 5},
      {.name = "blank inside ends it", .text = "1 2", .expected = 1},
      {.name = "exponent ends it", .text = "2e2", .expected = 2},
      {.name = "exponent D ends it", .text = "2D2", .expected = 2},
      {.name = "second point ends it", .text = "12.5.3", .expected = 12.5},
      {.name = "unit after", .text = " 100ms", .expected = 100},
      {.name = "blank after the sign", .text = "- 5", .expected = 0},
      {.name = "hexadecimal is no number", .text = "&H10", .expected = 0},
      {.name = "letters", .text = "abc", .expected = 0},
      {.name = "empty", .text = "", .expected = 0},
      {.name = "point alone", .text = ".", .expected = 0},
      {.name = "underflow", .text = "0." + std::string(400, '0') + "1", .expected = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(field_number(row.text), row.expected);
  }
  EXPECT_EQ(field_number(std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(field_number("-" + std::string(400, '9')), -std::numeric_limits<double>::infinity());
}

TEST(Numbers, SignedAndPlainFormsOfDoubles) {
  struct Row {
    const char* name;
    double value;
    const char* signed_text;
    const char* plain;
  };
  const Row rows[] = {
      {.name = "half", .value = 0.5, .signed_text = " .5", .plain = "0.5"},
      {.name = "negative half", .value = -0.5, .signed_text = "-.5", .plain = "-0.5"},
      {.name = "whole", .value = 24, .signed_text = " 24", .plain = "24"},
      {.name = "zero", .value = 0, .signed_text = " 0", .plain = "0"},
      {.name = "negative zero", .value = -0.0, .signed_text = " 0", .plain = "0"},
      {.name = "negative whole", .value = -1, .signed_text = "-1", .plain = "-1"},
      {.name = "fraction", .value = 12.3, .signed_text = " 12.3", .plain = "12.3"},
      {.name = "negative tenth", .value = -0.1, .signed_text = "-.1", .plain = "-0.1"},
      {.name = "quarter", .value = 0.25, .signed_text = " .25", .plain = "0.25"},
      {.name = "sum noise dropped", .value = 0.1 + 0.2, .signed_text = " .3", .plain = "0.3"},
      {.name = "third, 15 digits",
       .value = 1.0 / 3,
       .signed_text = " .333333333333333",
       .plain = "0.333333333333333"},
      {.name = "two thirds rounded",
       .value = 2.0 / 3,
       .signed_text = " .666666666666667",
       .plain = "0.666666666666667"},
      {.name = "15 whole digits",
       .value = 123456789012345.0,
       .signed_text = " 123456789012345",
       .plain = "123456789012345"},
      {.name = "1E+15", .value = 1e15, .signed_text = " 1E+15", .plain = "1E+15"},
      {.name = "rounds up into E form",
       .value = 999999999999999.9,
       .signed_text = " 1E+15",
       .plain = "1E+15"},
      {.name = "large with digits",
       .value = -1.25e20,
       .signed_text = "-1.25E+20",
       .plain = "-1.25E+20"},
      {.name = "three-digit exponent", .value = 1e100, .signed_text = " 1E+100", .plain = "1E+100"},
      {.name = "smallest fixed", .value = 0.0001, .signed_text = " .0001", .plain = "0.0001"},
      {.name = "fixed with digits",
       .value = 0.00012345,
       .signed_text = " .00012345",
       .plain = "0.00012345"},
      {.name = "small in E form", .value = 1.5e-5, .signed_text = " 1.5E-05", .plain = "1.5E-05"},
      {.name = "negative small", .value = -1e-5, .signed_text = "-1E-05", .plain = "-1E-05"},
      {.name = "colour value", .value = 16711680, .signed_text = " 16711680", .plain = "16711680"},
      {.name = "elevation in hundredths",
       .value = 100.5 * 100,
       .signed_text = " 10050",
       .plain = "10050"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(number_text(row.value), row.signed_text);
    EXPECT_EQ(plain_text(row.value), row.plain);
    EXPECT_EQ(print_text(row.value), std::string(row.signed_text) + " ");
  }
  EXPECT_EQ(number_text(std::nan("")), " NaN");
  EXPECT_EQ(number_text(-std::numeric_limits<double>::infinity()), "-Inf");
}

TEST(Numbers, SignedAndPlainFormsOfSingles) {
  struct Row {
    const char* name;
    float value;
    const char* signed_text;
    const char* plain;
  };
  const Row rows[] = {
      {.name = "seven whole digits",
       .value = 1234567.0f,
       .signed_text = " 1234567",
       .plain = "1234567"},
      {.name = "tenth", .value = 0.1f, .signed_text = " .1", .plain = "0.1"},
      {.name = "pick 0.7 ms", .value = 0.7f, .signed_text = " .7", .plain = "0.7"},
      {.name = "pick 2.9 ms", .value = 2.9f, .signed_text = " 2.9", .plain = "2.9"},
      {.name = "receiver value x 100",
       .value = static_cast<float>(12.3456 * 100),
       .signed_text = " 1234.56",
       .plain = "1234.56"},
      {.name = "eight digits in E form",
       .value = 12345678.0f,
       .signed_text = " 1.234568E+07",
       .plain = "1.234568E+07"},
      {.name = "1E+07", .value = 1e7f, .signed_text = " 1E+07", .plain = "1E+07"},
      {.name = "largest fixed", .value = 9999999.0f, .signed_text = " 9999999", .plain = "9999999"},
      {.name = "negative fraction", .value = -0.69f, .signed_text = "-.69", .plain = "-0.69"},
      {.name = "third, 7 digits",
       .value = 1.0f / 3,
       .signed_text = " .3333333",
       .plain = "0.3333333"},
      {.name = "small in E form", .value = 2.5e-5f, .signed_text = " 2.5E-05", .plain = "2.5E-05"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(number_text_single(row.value), row.signed_text);
    EXPECT_EQ(plain_text_single(row.value), row.plain);
    EXPECT_EQ(print_text_single(row.value), std::string(row.signed_text) + " ");
  }
}

// What the suite writes it must read back: reading a number text and writing
// it again gives the same text, and the value is within the 15-digit rounding.
TEST(Numbers, NumberTextsReadBack) {
  uint64_t state = 0x9E3779B97F4A7C15u;
  auto next = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state;
  };
  for (int i = 0; i < 2000; ++i) {
    const double mantissa = static_cast<double>(next() >> 11) / 9007199254740992.0;
    const int exponent = static_cast<int>(next() % 41) - 20;
    const double value = (i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent);
    for (const std::string& text : {number_text(value), plain_text(value)}) {
      SCOPED_TRACE(text);
      const double back = leading_number(text);
      EXPECT_NEAR(back, value, std::fabs(value) * 5e-15);
      EXPECT_EQ(number_text(back), number_text(value));
    }
  }
}

TEST(Numbers, FixedPatterns) {
  struct Row {
    const char* name;
    double value;
    const char* pattern;
    const char* expected;
  };
  const Row rows[] = {
      {.name = "zero, two decimals", .value = 0, .pattern = "###0.00", .expected = "0.00"},
      {.name = "rounded to two decimals",
       .value = 123.456,
       .pattern = "###0.00",
       .expected = "123.46"},
      {.name = "decimals padded", .value = 12.3, .pattern = "###0.00", .expected = "12.30"},
      {.name = "no thousands separator",
       .value = 1234567.891,
       .pattern = "###0.00",
       .expected = "1234567.89"},
      {.name = "two whole digits", .value = 5, .pattern = "##00.00", .expected = "05.00"},
      {.name = "more whole digits than zeros",
       .value = 112.5,
       .pattern = "##00.00",
       .expected = "112.50"},
      {.name = "negative padded", .value = -3.25, .pattern = "##00.00", .expected = "-03.25"},
      {.name = "zero, two whole digits", .value = 0, .pattern = "##00.00", .expected = "00.00"},
      {.name = "three whole digits", .value = 45, .pattern = "##000", .expected = "045"},
      {.name = "velocity half away from zero",
       .value = 1234.5,
       .pattern = "##000",
       .expected = "1235"},
      {.name = "tenth half up", .value = 3.25, .pattern = "##00.0", .expected = "03.3"},
      {.name = "negative tenth half away",
       .value = -3.25,
       .pattern = "##00.0",
       .expected = "-03.3"},
      {.name = "half on the 15-digit text",
       .value = 12.35,
       .pattern = "##00.0",
       .expected = "12.4"},
      {.name = "2.675 held below its text", .value = 2.675, .pattern = "0.00", .expected = "2.68"},
      {.name = "carry into a new digit", .value = 9.995, .pattern = "0.00", .expected = "10.00"},
      {.name = "three decimals", .value = 0.0005, .pattern = "0.000", .expected = "0.001"},
      {.name = "whole half up", .value = 2.5, .pattern = "###0", .expected = "3"},
      {.name = "whole negative half", .value = -2.5, .pattern = "###0", .expected = "-3"},
      {.name = "no minus for a rounded zero", .value = -0.4, .pattern = "###0", .expected = "0"},
      {.name = "no minus for zero decimals",
       .value = -0.001,
       .pattern = "0.00",
       .expected = "0.00"},
      {.name = "seconds with six decimals",
       .value = 0.02345,
       .pattern = "###0.000000",
       .expected = "0.023450"},
      {.name = "large whole",
       .value = 1e20,
       .pattern = "###0",
       .expected = "100000000000000000000"},
      {.name = "tiny rounds to zero", .value = 1e-9, .pattern = "###0.00", .expected = "0.00"},
      {.name = "optional digits only", .value = 0.5, .pattern = "#.##", .expected = ".5"},
      {.name = "optional decimals dropped", .value = 1.5, .pattern = "0.0#", .expected = "1.5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(format_pattern(row.value, row.pattern), row.expected);
  }
  // A pick goes through its 7-digit text first: 0.285 ms is held as
  // 0.28499999642, which the double reading would round down.
  EXPECT_EQ(format_pattern_single(0.285f, "###0.00"), "0.29");
  EXPECT_EQ(format_pattern(static_cast<double>(0.285f), "###0.00"), "0.28");
  EXPECT_EQ(format_pattern_single(0.7f, "##00.00"), "00.70");
}

TEST(Numbers, ColoursAreWrittenInDecimalAndReadInBothForms) {
  EXPECT_EQ(colour_text(0xFF0000), " 16711680");
  EXPECT_EQ(colour_text(0), " 0");
  EXPECT_EQ(colour_text(0xFFFFFF), " 16777215");
  for (uint32_t colour : {0x00FF0000u, 0x00FFC0C0u, 0x000080FFu, 0x00000040u}) {
    SCOPED_TRACE(colour);
    EXPECT_EQ(leading_number(colour_text(colour)), colour);
  }
  EXPECT_EQ(leading_number("&H00FFC0C0&"), 0xFFC0C0);
}

// The lines of the project file's worked example, byte for byte.
TEST(PrintLine, ProjectFileExample) {
  struct Row {
    const char* name;
    PrintLine line;
    std::string expected;
  };
  const std::string b1(1, ' ');
  const Row rows[] = {
      {.name = "section 1 in print zones",
       .line = PrintLine().number(2).next_zone().number(115).next_zone().number(3),
       .expected = " 2 " + std::string(11, ' ') + " 115 " + std::string(9, ' ') + " 3 \r\n"},
      {.name = "section 2 picks back to back",
       .line = PrintLine().number(1230).number(1505).number(0),
       .expected = " 1230  1505  0 \r\n"},
      {.name = "section 4 with a negative value",
       .line = PrintLine().number(100.5 * 100).number(-2.5 * 100).number(0),
       .expected = " 10050 -250  0 \r\n"},
      {.name = "section 8 label",
       .line =
           PrintLine().number(12.5).next_zone().number(40).next_zone().number(0).next_zone().text(
               "Road"),
       .expected = " 12.5 " + std::string(8, ' ') + " 40 " + std::string(10, ' ') + " 0 " +
                   std::string(11, ' ') + "Road\r\n"},
      {.name = "section 9 total time",
       .line = PrintLine().number(88.5 + 1),
       .expected = " 89.5 \r\n"},
      {.name = "velocity grid line",
       .line = PrintLine().number(0).next_zone().number(98.5).next_zone().number(1200),
       .expected = " 0 " + std::string(11, ' ') + " 98.5 " + std::string(8, ' ') + " 1200 \r\n"},
      {.name = "single-precision items",
       .line = PrintLine().number_single(0.75f).number_single(-3.5f),
       .expected = " .75 -3.5 \r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.line.str(), row.expected);
  }
  // The label's text starts in column 43.
  PrintLine label;
  label.number(12.5).next_zone().number(40).next_zone().number(0).next_zone();
  EXPECT_EQ(label.column(), 43);
}

TEST(PrintLine, ZoneEdges) {
  struct Row {
    const char* name;
    PrintLine line;
    int column;
    std::string content;
  };
  const Row rows[] = {
      {.name = "empty line", .line = PrintLine(), .column = 1, .content = ""},
      {.name = "leading zone move skips the first zone",
       .line = PrintLine().next_zone().text("x"),
       .column = 16,
       .content = std::string(14, ' ') + "x"},
      {.name = "gap filled after the last item",
       .line = PrintLine().text("x").next_zone(),
       .column = 15,
       .content = "x" + std::string(13, ' ')},
      {.name = "item filling its zone pushes a whole zone",
       .line = PrintLine().text(std::string(14, 'a')).next_zone(),
       .column = 29,
       .content = std::string(14, 'a') + std::string(14, ' ')},
      {.name = "item one short of its zone",
       .line = PrintLine().text(std::string(13, 'a')).next_zone(),
       .column = 15,
       .content = std::string(13, 'a') + " "},
      {.name = "item longer than a zone",
       .line = PrintLine().text(std::string(20, 'a')).next_zone(),
       .column = 29,
       .content = std::string(20, 'a') + std::string(8, ' ')},
      {.name = "characters counted, not bytes",
       .line = PrintLine().text("N\xC2\xB0").next_zone(),
       .column = 15,
       .content = "N\xC2\xB0" + std::string(12, ' ')},
      {.name = "missing optional number writes nothing",
       .line = PrintLine().optional_number(std::nullopt).optional_number(2.5),
       .column = 6,
       .content = " 2.5 "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.line.column(), row.column);
    EXPECT_EQ(row.line.content(), row.content);
    EXPECT_EQ(row.line.str(), row.content + "\r\n");
  }
}

}  // namespace
}  // namespace korvane

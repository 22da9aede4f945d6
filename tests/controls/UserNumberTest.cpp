#include <gmock/gmock.h>

#include <QLocale>

#include <string>
#include <vector>

#include "controls/UserNumber.h"
#include "engine/KeyNames.h"
#include "support/QtMatchers.h"

namespace pellimor::controls::testing {
namespace {

using engine::Decimal;
using engine::GetNumberInfoStruct;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The keys that type no digit, as the tables write them.
constexpr char16_t kReturn = u'⏎';
constexpr char16_t kDelete = u'⌫';
constexpr char16_t kForwardDelete = u'⌦';
constexpr char16_t kEscape = u'⎋';
constexpr char16_t kDeadKey = u'¨';  // a key that types nothing

Decimal D(const char* text) {
    return Decimal::Parse(QString::fromLatin1(text)).value();
}

const GetNumberInfoStruct kExposure{D("0.01"), D("5"), false, 2};
const GetNumberInfoStruct kTenToTwenty{D("0.01"), D("20"), false, 2};
const GetNumberInfoStruct kAngle{D("0.1"), D("45"), false, 1};
const GetNumberInfoStruct kFine{D("0"), D("1"), false, 5};
const GetNumberInfoStruct kOneToFifty{D("1"), D("50"), true, 0};
const GetNumberInfoStruct kOneToTen{D("1"), D("10"), true, 0};
const GetNumberInfoStruct kZeroToHundred{D("0"), D("100"), true, 0};
const GetNumberInfoStruct kOneToHundred{D("1"), D("100"), true, 0};

class LocaleScope {
  public:
    explicit LocaleScope(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(previous_); }

  private:
    QLocale previous_;
};

// Types the keys one by one, as the field hands them over, and returns what the field shows.
QString Type(UserNumber& number, const QString& keys) {
    QString shown = number.Text;
    for (const QChar key : keys) {
        switch (key.unicode()) {
            case kReturn:
                shown = number.GetNumber(36, QChar(u'\r'));
                break;
            case kDelete:
                shown = number.GetNumber(51, QChar(u'\b'));
                break;
            case kEscape:
                shown = number.GetNumber(53, QChar(u'\x1b'));
                break;
            case kForwardDelete:
                shown = number.GetNumber(117, std::nullopt);
                break;
            case kDeadKey:
                shown = number.GetNumber(33, std::nullopt);
                break;
            default:
                shown = number.GetNumber(engine::keynames::KeyForCharacter(key).value_or(0), key);
                break;
        }
    }
    return shown;
}

struct TypingCase {
    const char* locale;
    GetNumberInfoStruct format;
    const char* accepted;  // the text that the field held on gaining the focus
    const char16_t* keys;
    const char* shown;
};

TEST(NumberTyping, EachKeyKeepsTheTextWithinTheFieldsFormat) {
    const TypingCase cases[] = {
        // Either separator is the decimal one, and the field shows the locale's.
        {"en_US", kExposure, "", u"0.5", "0.5"},
        {"en_US", kExposure, "", u"0,5", "0.5"},
        {"de_DE", kExposure, "", u"0.5", "0,5"},
        {"de_DE", kExposure, "", u"0,5", "0,5"},
        {"en_US", kExposure, "", u"0.05", "0.05"},
        {"de_DE", kExposure, "", u"0,05", "0,05"},
        {"en_US", kTenToTwenty, "", u"10.50", "10.50"},
        {"de_DE", kTenToTwenty, "", u"10,50", "10,50"},
        // U+066B, the separator of Arabic and Persian, and the digits of their scripts.
        {"ar_EG", kExposure, "", u"0\u066B05", "0\u066B05"},
        {"fa_IR", kExposure, "", u"0.5", "0\u066B5"},
        {"ar_EG", kExposure, "", u"\u0660,\u0665", "0\u066B5"},
        {"fa_IR", kExposure, "", u"\u06F1\u066B2\u066B", "1\u066B2"},
        {"en_US", kExposure, "", u"0.", "0."},
        {"en_US", kExposure, "", u"0.0", "0.0"},
        {"en_US", kExposure, "", u".5", "0.5"},
        {"en_US", kExposure, "", u"007", "7"},
        // The last decimal is replaced once the format's decimals are full.
        {"en_US", kExposure, "", u"1.257", "1.27"},
        {"de_DE", kExposure, "", u"1,257", "1,27"},
        // One separator at most, whichever is typed second.
        {"en_US", kExposure, "", u"1.2.", "1.2"},
        {"en_US", kExposure, "", u"1.2,5", "1.25"},
        {"de_DE", kExposure, "", u"1,2.5", "1,25"},
        // A whole-number field takes digits only.
        {"en_US", kOneToFifty, "", u"5.5", "55"},
        {"de_DE", kOneToFifty, "", u"5,5", "55"},
        {"en_US", kOneToFifty, "", u"-5", "5"},
        {"en_US", kOneToFifty, "", u"a7", "7"},
        // The keys that edit.
        {"en_US", kOneToFifty, "", u"123⌦", "12"},
        {"en_US", kOneToFifty, "", u"⌦", ""},
        {"en_US", kExposure, "", u"0.5⌦", "0."},
        {"en_US", kOneToFifty, "5", u"12⌫", ""},
        {"en_US", kExposure, "0.05", u"3.1⎋", "0.05"},
        {"de_DE", kExposure, "0,05", u"3,1⎋", "0,05"},
        {"en_US", kOneToFifty, "5", u"¨", "5"},
        // The length limit.
        {"en_US", kOneToFifty, "", u"123456", "123456"},
        {"en_US", kOneToFifty, "", u"1234567", "1234"},
        {"en_US", kFine, "", u"0.12345", "0.12345"},
        {"en_US", kFine, "", u"0.123456", "0.12346"},
        {"en_US", kAngle, "", u"12.5", "12.5"},
    };
    for (const TypingCase& c : cases) {
        const LocaleScope locale(c.locale);
        UserNumber number(c.format, Decimal());
        number.SetOriginalValue(QString::fromLatin1(c.accepted));
        const QString keys = QString::fromUtf16(c.keys);
        EXPECT_EQ(Type(number, keys), QString::fromUtf8(c.shown)) << c.locale << " " << keys.toStdString();
    }
}

struct ValidationCase {
    const char* locale;
    GetNumberInfoStruct format;
    const char* accepted;
    const char16_t* keys;
    const char* shown;
    std::vector<std::string> announced;
};

TEST(NumberTyping, ReturnAcceptsANumberInRangeInTheFieldsFormatAndAnnouncesOnlyAChange) {
    const std::vector<ValidationCase> cases{
        {"en_US", kOneToTen, "5", u"7⏎", "5", {}},
        {"en_US", kZeroToHundred, "5", u"⌫⏎", "0", {"0"}},
        {"en_US", kOneToHundred, "5", u"⌫⏎", "5", {}},
        {"en_US", kOneToHundred, "5", u"5⏎", "55", {"55"}},
        {"en_US", kOneToHundred, "55", u"⌫55⏎", "55", {}},
        {"en_US", kExposure, "0.05", u"⌫0.5⏎", "0.50", {"0.50"}},
        {"en_US", kExposure, "0.05", u"⌫0,5⏎", "0.50", {"0.50"}},
        {"de_DE", kExposure, "0,05", u"⌫0,5⏎", "0,50", {"0,50"}},
        {"de_DE", kExposure, "0,05", u"⌫0.5⏎", "0,50", {"0,50"}},
        {"en_US", kExposure, "0.50", u"⌫.5⏎", "0.50", {}},
        {"en_US", kExposure, "0.05", u"⌫6⏎", "0.05", {}},
        {"en_US", kExposure, "0.05", u"⌫0.00⏎", "0.05", {}},
        {"en_US", kTenToTwenty, "0.05", u"⌫10.5⏎", "10.50", {"10.50"}},
        {"en_US", kAngle, "0.5", u"⌫45⏎", "45.0", {"45.0"}},
    };
    for (const ValidationCase& c : cases) {
        const LocaleScope locale(c.locale);
        UserNumber number(c.format, Decimal());
        number.SetOriginalValue(QString::fromLatin1(c.accepted));
        std::vector<std::string> announced;
        QObject::connect(&number, &UserNumber::NumberValidated, [&](UserNumber* sender, const QString& text) {
            EXPECT_EQ(sender, &number);
            announced.push_back(text.toStdString());
        });
        const QString keys = QString::fromUtf16(c.keys);
        EXPECT_EQ(Type(number, keys), QString::fromLatin1(c.shown)) << c.locale << " " << keys.toStdString();
        EXPECT_EQ(number.OriginalValue(), QString::fromLatin1(c.shown)) << keys.toStdString();
        EXPECT_EQ(announced, c.announced) << c.locale << " " << keys.toStdString();
    }
}

TEST(NumberTyping, ValidationRoundsHalfAwayFromZeroAndCutsWholeNumbers) {
    const LocaleScope locale("en_US");
    UserNumber decimal(kExposure, Decimal());
    decimal.Text = QStringLiteral("1.255");
    EXPECT_TRUE(decimal.ValidateNumber());
    EXPECT_EQ(decimal.Text, QStringLiteral("1.26"));

    UserNumber whole(kOneToFifty, Decimal());
    whole.Text = QStringLiteral("7.9");
    EXPECT_TRUE(whole.ValidateNumber());
    EXPECT_EQ(whole.Text, QStringLiteral("7"));
}

TEST(NumberTyping, TheDefaultBecomesTheAcceptedTextInTheFieldsFormat) {
    for (const char* name : {"en_US", "de_DE"}) {
        const LocaleScope locale(name);
        UserNumber number(kExposure, D("0.5"));
        number.SetOriginalValue(QLocale().toString(1.25, 'f', 2));
        number.ResetToDefault();
        const QString expected = QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("50");
        EXPECT_EQ(number.Text, expected) << name;
        EXPECT_EQ(number.OriginalValue(), expected) << name;
        std::vector<QString> announced;
        QObject::connect(&number, &UserNumber::NumberValidated,
                         [&](UserNumber*, const QString& text) { announced.push_back(text); });
        EXPECT_EQ(Type(number, QString::fromUtf16(u"⌫1.25⎋")), expected);
        EXPECT_EQ(Type(number, QString::fromUtf16(u"⌫1.25⏎")),
                  QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("25"));
        EXPECT_EQ(announced.size(), 1u) << name;
    }
}

}  // namespace
}  // namespace pellimor::controls::testing

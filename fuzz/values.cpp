// Value parsing, input checks and literal builders on typed text. The first line of the input is
// the text, the rest a mask or a second value.
#include "common.h"

#include "core/amountwords.h"
#include "core/decimal.h"
#include "core/literals.h"
#include "core/values.h"
#include "framework/numbering.h"

using namespace velmor;

namespace {

class Box final : public InputField {
public:
    // Keeps its own copy of the text, so what a check writes back through setText stays in this
    // box and never reaches the input it came from.
    explicit Box(const QString& t) : text_(t) {}
    QString text() const override { return text_; }
    void setText(const QString& t) override { text_ = t; }
    void setBackColor(int) override {}

private:
    QString text_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    // A fixed today makes a run depend on the input alone, so an input that fails once fails
    // again; the date chosen is a leap day.
    todayProvider() = [] { return QDate(2024, 2, 29); };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzz::text(data, size);
    // Only the first line break cuts: "12\n#,##0" gives a = "12" and b = "#,##0". Without one, cut
    // is -1, a is the whole input and b is empty.
    const qsizetype cut = input.indexOf(u'\n');
    const QString a = cut < 0 ? input : input.left(cut);
    const QString b = cut < 0 ? QString() : input.mid(cut + 1);

    const Decimal d = Valr_dbl(a);
    (void)Valr_mon(a);
    (void)Valr_imp(a);
    (void)Decimal::parse(a);
    (void)formatNumber(d, b);
    (void)Form_num(QVariant(a), b.left(40));
    (void)Impo_let(d.rounded(2));
    QVariant v(a);
    (void)Vaci_val(v);
    (void)Mayo_var(a, b);
    (void)Meno_var(QVariant(a), QVariant(d.toDouble()));
    // Both flags start from the typed text: the boxes are made anew in each pass, because a check
    // may rewrite the one it is given.
    for (const char* flag : {"N", ""}) {
        Box date(a), time(a);
        (void)Vali_fch(date, QString::fromLatin1(flag));
        (void)Vali_hor(time, QString::fromLatin1(flag));
    }
    Box pct(a);
    (void)Vali_por(pct);
    QString sel = a;
    (void)Filt_sel(sel, QStringLiteral("col"));
    (void)Text_sel(a);
    (void)Vali_sel(a);

    (void)Norm_txt(a, b.left(1));
    (void)Lite_txt(a);
    (void)Lite_var(QVariant(a));
    (void)Lite_nrm(a);
    (void)Lite_lik(a);
    (void)Lite_idn(a);
    (void)Like_esc(a);
    (void)Lite_rgt(QVariant(a));
    (void)Lite_num(QVariant(a));
    (void)Fech_hms(QVariant(a));
    (void)Fech_ams(QVariant(a));
    (void)Lite_fhr(QVariant(a));
    (void)Lite_fch(QVariant(a));
    (void)Lite_fpr(QVariant(a));
    (void)isNumberValue(QVariant(a));
    (void)pointDecimalText(a);
    (void)readDate(QVariant(a));

    (void)cuitValid(a);
    // No result is compared here, so this target finds only what stops the process, such as a
    // crash or a failed assertion.
    return 0;
}

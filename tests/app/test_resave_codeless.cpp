// The forms whose record is opened by what it belongs to rather than by a code of its own (a
// coverage's prices, a list's article, a professional's day), and the masters delivered with
// empty values: each record opened with "Abrir" and accepted with nothing changed leaves every
// table row for row as it was.
#include "app/resave.h"

namespace velmor::test {
namespace {

class ResaveCodeless : public Resave {
protected:
    // The delivered masters whose rows hold Null where their forms show a blank or an unticked
    // box, each by the first code its search lists.
    void deliveredMasters()
    {
        // The users have no "+": the administrator himself, a built-in user and a group.
        for (const char* user : {"ADMIN", "USUARIO", "TODO"})
            resave({QLatin1String(user), "FrmUSUA", record("YA", "FrmUSUA", "Usua_trb", QLatin1String(user))});
        resave(masterCase("RGDB", "FrmEEXI", "Eexi_trb", nullptr, nullptr));
        resave(masterCase("RFDA", "FrmTASI", "Tasi_trb", nullptr, nullptr));
    }
    // The form of the menu code under "Abrir", what its record belongs to chosen in the combo
    // and the combo left, as the user opens it.
    std::function<Form*()> owned(const char* menu, const char* form, const char* comboName, const QString& code)
    {
        return [=, this]() -> Form* {
            Form* f = openCode(menu, form);
            if (!f)
                return nullptr;
            choose(f, QStringLiteral("Abrir"));
            chooseIn(f, comboName, code);
            return f;
        };
    }
    // A choice in a combo, left with Tab as the user leaves it.
    void chooseIn(Form* f, const char* comboName, const QString& code)
    {
        QComboBox* c = combo(f, comboName);
        c->setFocus(Qt::OtherFocusReason);
        pump();
        select(f, comboName, code);
        f->Situacion()->setFocus(Qt::TabFocusReason);
        pump();
    }
    // The area of the data types a user picks: the first its "+" lists.
    QString firstArea()
    {
        return q(QStringLiteral("select min(rtrim(area_tdt)) from [TIPODATO_PRIN] where rtrim(tdat_tdt) = '*' and "
                                "anul is null and exists (select 1 from [TIPODATO_PRIN] t where t.area_tdt = "
                                "[TIPODATO_PRIN].area_tdt and rtrim(t.tdat_tdt) <> '*')"));
    }
};

const ResaveWalk delivered("ResaveCodeless.DeliveredRecordsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas",
                           {QStringLiteral("FrmUSUA"), QStringLiteral("FrmEEXI"), QStringLiteral("FrmTASI"),
                            QStringLiteral("FrmTDAT"), QStringLiteral("FrmPVEL")});

TEST_F(ResaveCodeless, DeliveredRecordsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas)
{
    deliveredMasters();
    const QString area = firstArea();
    ASSERT_FALSE(area.isEmpty());
    resave(masterCase("RXDE", "FrmTDAT", "Tipo_trb", "Area_trb", area.toUtf8().constData()));
    resave({QStringLiteral("parámetros de velmor"), "FrmPVEL", [this]() -> Form* {
                Form* f = openCode("YY", "FrmPVEL");
                if (f)
                    choose(f, QStringLiteral("Abrir"));
                return f;
            }});
    EXPECT_EQ(covered, walkedBy(QStringLiteral(
                           "ResaveCodeless.DeliveredRecordsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas")));
}

const ResaveWalk made("ResaveCodeless.RecordsMadeThroughTheirFormsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas",
                      {QStringLiteral("FrmCNTD")});

TEST_F(ResaveCodeless, RecordsMadeThroughTheirFormsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas)
{
    firstMasters();
    // The coverage's price list, its charge priced in the charge's form.
    resave({QStringLiteral("precios de la cobertura 0002"), "FrmCNTD", owned("LPD", "FrmCNTD", "Obra_cbx", osde)});
    EXPECT_EQ(covered,
              walkedBy(QStringLiteral(
                  "ResaveCodeless.RecordsMadeThroughTheirFormsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas")));
}

} // namespace
} // namespace velmor::test

// An environment an earlier build left, met at the login of whoever may bring its server side up:
// what that build stored wrong is mended before the session opens, and the documents stand on it.
#include "app/resave.h"
#include "support/startlogin.h"

#include "admin/inicio.h"
#include "core/startup.h"
#include "schema/rebuild.h"

#include <QTemporaryDir>

namespace velmor::test {
namespace {

class Upgrade : public Resave {
protected:
    void SetUp() override
    {
        Resave::SetUp();
        ASSERT_TRUE(home.isValid());
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        ASSERT_TRUE(writeSetting("MB", "SQL"));
    }
    void TearDown() override
    {
        login.reset();
        pump();
        setCommandLine({});
        qputenv("XDG_CONFIG_HOME", oldConfig);
        Resave::TearDown();
    }

    // The start form on this environment, the user's name and password typed, "Ingresar".
    void logInAs(const QString& user) { login = logInThroughStart(frame.get(), name, user); }
    // The own cheque as "state|holder|count".
    QString cheque() const
    {
        return q(QStringLiteral("select s.eval_evl || '|' || coalesce(e.nomb_ent, '-') || '|' || d.ocur_vad from "
                                "[VALORES_PRIN] v join [TIPOVALO_PRIN] t on t.tval_rgt = v.tval_rgt join "
                                "[VALORES_DETA] d on d.valo_rgt = v.valo_rgt join [ESTAVALO_PRIN] s on s.eval_rgt = "
                                "v.eval_rgt left join [ENTIDADE_PRIN] e on e.enti_rgt = d.enti_rgt_dest where "
                                "t.tval_tvl = 'CP' and v.nume_val = %1")
                     .arg(Lite_txt(ownCheque)));
    }
    // A payment order to the supplier whose values panel takes the own cheque: it pays his invoice
    // (its own key, not its application document's), or the number's look-up tells `told` and
    // nothing is saved.
    QString pay(const QString& told = QString())
    {
        FrmGENE* f = newDocument("RDAA", QStringLiteral("0002"));
        if (!f)
            return {};
        valuesPage(f);
        panel(f, "Valo", QStringLiteral("Nuevo"));
        panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CP"));
        panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
        if (!told.isEmpty())
            scriptedUi().expect(told);
        panelField(f, "Valo", ValueCol::Nume, ownCheque);
        EXPECT_TRUE(scriptedUi().allShown());
        QString saved;
        if (told.isEmpty()) {
            acceptValue(f);
            paste(f, bought, QStringLiteral("50"));
            saved = save(f);
            saved = saved.isEmpty() ? saved : holderOf(saved);
        } else {
            EXPECT_TRUE(find<QLineEdit>(f, "Valo_dat(5)")->text().isEmpty()) << "the cheque was taken";
        }
        close(f);
        return saved;
    }

    // A server side no build of this program made, whose delivered mends never ran, brought up
    // at the login of an administrator who accepts it.
    void upgradeAtLogin()
    {
        ASSERT_TRUE(Grab_sql(QStringLiteral("drop schema mantenimiento cascade")));
        ASSERT_EQ(serverSideAge(), ServerSideAge::Older);
        addUser(QStringLiteral("JEFE"), QStringLiteral("CLAVE"), QStringLiteral("9"));
        scriptedUi().expect(QStringLiteral("Atención, los Objetos del Servidor de su Entorno (Criterios de Búsqueda, "
                                           "Vistas, Procedimientos Almacenados y Procesos Desencadenados) "
                                           "Corresponden a una Edición Anterior de su Sistema !!\nDesea Actualizarlos "
                                           "Ahora ??\nMientras se Actualizan, las Grabaciones de los Demás Puestos "
                                           "Aguardan"),
                            Answer::Ok);
        scriptedUi().expect(QStringLiteral("Mantenimiento Exitoso !!"));
        logInAs(QStringLiteral("JEFE"));
        ASSERT_TRUE(scriptedUi().allShown());
        ASSERT_EQ(serverSideAge(), ServerSideAge::Current);
        // Closing the last form ends no session here.
        inicio().loggedIn = false;
    }

    QTemporaryDir home;
    QByteArray oldConfig;
    std::unique_ptr<StartForm> login;
};

// An own cheque paid the supplier; the earlier build then wrote its value egress again, which gave
// the cheque the count and state of its issue once more beside the payment's line, and later
// builds' mends left it in the portfolio held by nobody. The administrator's login brings the
// server side up: the cheque is the supplier's again, no other payment takes it, and the payment
// is cancelled, the cheque back in the portfolio.
TEST_F(Upgrade, AnOwnChequeAnEarlierBuildCountedBackIsTheSuppliersAgainAndItsPaymentCancels)
{
    firstMasters();
    purchase();
    ownCheques();
    issueOwnCheque();
    const QString paid = pay();
    ASSERT_FALSE(paid.isEmpty());
    ASSERT_EQ(cheque(), QStringLiteral("E|DROGUERÍA DEL SUR|2"));
    const QString payment = q(QStringLiteral("select rtrim(tcom_com) || ' ' || coalesce(nullif(rtrim(punt_com), '') || "
                                             "'-', '') || rtrim(nume_com) from [COMPROBA_PRIN] where comp_rgt = ")
                              + paid);

    // The egress written again as that build wrote it: its line made the cheque's first movement
    // again, in the state of an issue, found delivered; the holder stayed.
    const QString stateBy = QStringLiteral("(select l.eval_rgt_actu from [COMPVALO_PRIN] l join [VALORES_PRIN] v on "
                                           "v.valo_rgt = l.valo_rgt where v.nume_val = %1 and l.comp_rgt = %2)");
    const QString issue = stateBy.arg(Lite_txt(ownCheque), issued);
    const QString delivered = stateBy.arg(Lite_txt(ownCheque), paid);
    for (const QString& sql :
         {QStringLiteral("update [COMPVALO_PRIN] set eval_rgt_ante = %1 where comp_rgt = %2").arg(delivered, issued),
          QStringLiteral("update [VALORES_PRIN] set eval_rgt = %1 where nume_val = %2").arg(issue, Lite_txt(ownCheque)),
          QStringLiteral("update [VALORES_DETA] set ocur_vad = 1 where valo_rgt = (select valo_rgt from "
                         "[COMPVALO_PRIN] where comp_rgt = %1)")
              .arg(issued)})
        ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString();
    ASSERT_EQ(cheque(), QStringLiteral("C|DROGUERÍA DEL SUR|1"));
    upgradeAtLogin();

    EXPECT_EQ(cheque(), QStringLiteral("E|DROGUERÍA DEL SUR|2"));
    pay(QStringLiteral("El Cheque Propio Número %1 Ya Fue Entregado por el Comprobante %2 !!").arg(ownCheque, payment));
    cancel("RDAA", paid);
    EXPECT_EQ(cheque(), QStringLiteral("C|-|1"));
}

// The document types an earlier build delivered as it delivered them, with no lines per sheet
// and relations with neither order nor values flag, where their form writes 0. The
// administrator's login mends them, and each is then accepted unchanged in its form, every table
// as it was.
TEST_F(Upgrade, DocumentTypesAnEarlierBuildDeliveredAreAcceptedUnchangedOnceMended)
{
    for (const char* sql : {"update [TIPOCOMP_DETA] set reng_tcd = null where reng_tcd = 0",
                            "update [TIPOCOMP_RELA] set orde_tcr = null, tras_tcr_valo = null"})
        ASSERT_TRUE(Grab_sql(QLatin1String(sql))) << sql;
    upgradeAtLogin();
    const Case delivered[] = {
        // A type with no lines per sheet, and one whose relations' flags were empty.
        {QStringLiteral("tipo AJP"), "FrmTCOM", record("RXDD", "FrmTCOM", "Tcom_trb", QStringLiteral("AJP"))},
        {QStringLiteral("tipo FCA"), "FrmTCOM", record("RXDD", "FrmTCOM", "Tcom_trb", QStringLiteral("FCA"))},
    };
    for (const Case& c : delivered)
        resave(c);
}

} // namespace
} // namespace velmor::test

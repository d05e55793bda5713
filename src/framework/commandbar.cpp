#include "framework/commandbar.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QStyle>

namespace velmor {

namespace {

// The caption of each action word on a command bar, its accelerator after the '&'. Where a word
// has more than one, the first whose accelerator is still free on the bar is taken; a word whose
// captions are all taken, or that has none here, shows the word without an accelerator.
const QHash<QString, QStringList>& captions()
{
    static const QHash<QString, QStringList> table = {
        {Act::Nuevo, {QStringLiteral("&Nuevo")}},
        {Act::Abrir, {QStringLiteral("&Abrir")}},
        {Act::Ver, {QStringLiteral("&Ver")}},
        {Act::Anular, {QStringLiteral("An&ular")}},
        {Act::Eliminar, {QStringLiteral("&Eliminar")}},
        {Act::Aceptar, {QStringLiteral("Ace&ptar")}},
        {Act::Imprimir, {QStringLiteral("&Imprimir")}},
        {Act::Guardar, {QStringLiteral("&Guardar")}},
        {Act::Publicar, {QStringLiteral("&Publicar")}},
        {Act::Enviar, {QStringLiteral("&Enviar"), QStringLiteral("Envia&r")}},
        {Act::Detener, {QStringLiteral("&Detener")}},
        {Act::Actualizar, {QStringLiteral("&Actualizar")}},
        {Act::Buscar, {QStringLiteral("&Buscar")}},
        {Act::Exportar, {QStringLiteral("&Exportar"), QStringLiteral("E&xportar")}},
        {Act::Importar, {QStringLiteral("&Importar")}},
        {Act::Intercambiar, {QStringLiteral("&Intercambiar")}},
    };
    return table;
}

// The listing template keeps its own captions: "Envia&r" although its E is free.
const QStringList& listingCaptions()
{
    static const QStringList list = {QStringLiteral("&Ver"),     QStringLiteral("&Imprimir"),
                                     QStringLiteral("&Guardar"), QStringLiteral("&Publicar"),
                                     QStringLiteral("Envia&r"),  Act::Sep,
                                     QStringLiteral("&Detener")};
    return list;
}

QChar accelerator(const QString& caption)
{
    const int at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

QStringList captionsOf(const QStringList& words, const QStringList& unkeyed = {})
{
    QStringList out;
    QSet<QChar> taken;
    for (const QString& word : words) {
        QString caption = word;
        if (unkeyed.contains(word)) {
            out << caption;
            continue;
        }
        for (const QString& c : captions().value(word)) {
            if (!taken.contains(accelerator(c))) {
                caption = c;
                taken.insert(accelerator(c));
                break;
            }
        }
        out << caption;
    }
    return out;
}

QString wordOf(const QString& caption)
{
    QString w = caption;
    w.remove(QLatin1Char('&'));
    return w;
}

// "Aceptar" and "Detener" wait for an action, but not where they are shown without their
// accelerator (the pick windows' "Aceptar" is usable at once).
bool startsDisabled(const QString& word, const QString& caption)
{
    return (word == Act::Aceptar || word == Act::Detener) && caption != word;
}

bool isSep(const QString& caption) { return caption == Act::Sep; }

} // namespace

QStringList entryTemplate()
{
    return {Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Aceptar};
}

QStringList listingTemplate()
{
    QStringList words;
    for (const QString& caption : listingCaptions())
        words << wordOf(caption);
    return words;
}

const QStringList& Comm_ico()
{
    static const QStringList keys = [] {
        QStringList k = {"Aceptar",
                         "Cancelar",
                         "Nuevo",
                         "Abrir",
                         "AbrirContinuo",
                         "Ver",
                         "Anular",
                         "Eliminar",
                         "VistaPreliminar",
                         "Imprimir",
                         "Guardar",
                         "Enviar",
                         "Actualizar",
                         "Ordenar",
                         "Autorizar",
                         "Prohibir",
                         "Pegar",
                         "Detener",
                         "VerComprobante",
                         "Existencias",
                         "AnchoRed",
                         "AnchoAmp",
                         "AltoRed",
                         "AltoAmp",
                         "Buscar",
                         "Copiar",
                         "GuardarExcel",
                         "PegarExcel",
                         "Contable",
                         "Insertar",
                         "Ubicación",
                         "PegarExistencias",
                         "ExistenciasRelacionadas",
                         "Estructura",
                         "IngresoValor",
                         "CerrarAbrir",
                         "LLamar",
                         "Entidades",
                         "Calcular",
                         "Vencimiento",
                         "Tildar",
                         "Destildar",
                         "Importar",
                         "Exportar",
                         "Retroceso",
                         "Avance",
                         "Graficar",
                         "Configuracion",
                         "Ayuda"};
        for (int i = 0; i <= 9; ++i)
            k << QStringLiteral("N%1").arg(i);
        k << QStringList{"Intercambiar", "Anotar",        "VerNotas",     "Cortar",       "Word",   "Excel",
                         "Historico",    "CambiarEstado", "Bibliografia", "Herramientas", "Alerta", "Internet",
                         "Publicar",     "Gestionar",     "Iniciar",      "Finalizar"};
        return k;
    }();
    return keys;
}

const QStringList& Co24_ico()
{
    static const QStringList keys = {"Ver", "Imprimir", "Guardar", "Publicar", "Enviar", "Detener"};
    return keys;
}

const QStringList& Text_ico()
{
    static const QStringList keys = {"Cortar",  "Copiar",    "Pegar",    "Fonts",     "Negrita",
                                     "Cursiva", "Subrayado", "Color",    "Izquierda", "Centrar",
                                     "Derecha", "Disminuir", "Aumentar", "Viñetas",   "Cerrar"};
    return keys;
}

namespace {

// An action word's picture, by its name in the desktop's icon theme (the program carries a
// copy of each under the same name), and the tooltip that names the action.
struct ActionPicture {
    const char* word;
    const char* icon;
    const char* tip;
};

const ActionPicture Pictures[] = {
    {"Aceptar", "object-select", "Aceptar"},
    {"Cancelar", "window-close", "Cancelar"},
    {"Nuevo", "document-new", "Nuevo"},
    {"Abrir", "document-open", "Abrir"},
    {"AbrirContinuo", "document-open-recent", "Abrir Continuo"},
    {"Ver", "view-reveal", "Ver"},
    {"Anular", "edit-clear", "Anular"},
    {"Eliminar", "edit-delete", "Eliminar"},
    {"VistaPreliminar", "document-print-preview", "Vista Preliminar"},
    {"Imprimir", "document-print", "Imprimir"},
    {"Guardar", "document-save", "Guardar"},
    {"Enviar", "mail-send", "Enviar"},
    {"Actualizar", "view-refresh", "Actualizar"},
    {"Ordenar", "view-sort-ascending", "Ordenar"},
    {"Autorizar", "list-add", "Autorizar"},
    {"Prohibir", "list-remove", "Prohibir"},
    {"Pegar", "edit-paste", "Pegar"},
    {"Detener", "process-stop", "Detener"},
    {"VerComprobante", "document-properties", "Ver Comprobante"},
    {"Existencias", "view-list", "Existencias"},
    {"AnchoRed", "zoom-out", "Reducir Ancho"},
    {"AnchoAmp", "zoom-in", "Ampliar Ancho"},
    {"AltoRed", "go-up", "Reducir Alto"},
    {"AltoAmp", "go-down", "Ampliar Alto"},
    {"Buscar", "edit-find", "Buscar"},
    {"Copiar", "edit-copy", "Copiar"},
    {"GuardarExcel", "document-save-as", "Guardar en Excel"},
    {"PegarExcel", "insert-object", "Pegar desde Excel"},
    {"Contable", "view-list-ordered", "Contable"},
    {"Insertar", "insert-text", "Insertar"},
    {"Ubicación", "find-location", "Ubicación"},
    {"PegarExistencias", "edit-select-all", "Pegar Existencias"},
    {"ExistenciasRelacionadas", "view-list-bullet", "Existencias Relacionadas"},
    {"Estructura", "view-grid", "Estructura"},
    {"IngresoValor", "value-increase", "Ingreso de Valor"},
    {"CerrarAbrir", "view-paged", "Cerrar / Abrir"},
    {"LLamar", "call-start", "Llamar"},
    {"Entidades", "system-users", "Entidades"},
    {"Calcular", "accessories-calculator", "Calcular"},
    {"Vencimiento", "appointment-new", "Vencimiento"},
    {"Tildar", "emblem-ok", "Tildar"},
    {"Destildar", "edit-clear-all", "Destildar"},
    {"Importar", "document-revert", "Importar"},
    {"Exportar", "document-send", "Exportar"},
    {"Retroceso", "go-previous", "Retroceso"},
    {"Avance", "go-next", "Avance"},
    {"Graficar", "x-office-presentation", "Graficar"},
    {"Configuracion", "preferences-system", "Configuración"},
    {"Ayuda", "help-contents", "Ayuda"},
    {"Intercambiar", "object-flip-horizontal", "Intercambiar"},
    {"Anotar", "document-edit", "Anotar"},
    {"Solicitud de Estudios", "edit-find", "Solicitud de Estudios"},
    {"Medicación", "accessories-calculator", "Medicación"},
    {"VerNotas", "accessories-text-editor", "Ver Notas"},
    {"Cortar", "edit-cut", "Cortar"},
    {"Word", "x-office-document", "Word"},
    {"Excel", "x-office-spreadsheet", "Excel"},
    {"Historico", "x-office-calendar", "Histórico"},
    {"CambiarEstado", "view-restore", "Cambiar Estado"},
    {"Bibliografia", "accessories-dictionary", "Bibliografía"},
    {"Herramientas", "applications-utilities", "Herramientas"},
    {"Alerta", "dialog-warning", "Alerta"},
    {"Internet", "web-browser", "Internet"},
    {"Publicar", "send-to", "Publicar"},
    {"Gestionar", "system-run", "Gestionar"},
    {"Iniciar", "media-playback-start", "Iniciar"},
    {"Finalizar", "media-playback-stop", "Finalizar"},
    {"Fonts", "font-select", "Fuente"},
    {"Negrita", "format-text-bold", "Negrita"},
    {"Cursiva", "format-text-italic", "Cursiva"},
    {"Subrayado", "format-text-underline", "Subrayado"},
    {"Color", "color-select", "Color"},
    {"Izquierda", "format-justify-left", "Alinear a la Izquierda"},
    {"Centrar", "format-justify-center", "Centrar"},
    {"Derecha", "format-justify-right", "Alinear a la Derecha"},
    {"Disminuir", "format-indent-less", "Disminuir Sangría"},
    {"Aumentar", "format-indent-more", "Aumentar Sangría"},
    {"Viñetas", "view-list-bullet", "Viñetas"},
    {"Cerrar", "window-close", "Cerrar"},
    {"Mensajeria", "mail-message-new", "Mensajería"},
    {"Anotador", "accessories-text-editor", "Anotador"},
    {"Calculadora", "accessories-calculator", "Calculadora"},
    {"Notas", "accessories-text-editor", "Notas"},
    {"Alertas", "dialog-warning", "Alertas"},
};

const ActionPicture* pictureOf(const QString& word)
{
    static const QHash<QString, const ActionPicture*> byWord = [] {
        QHash<QString, const ActionPicture*> h;
        for (const ActionPicture& p : Pictures)
            h.insert(QString::fromUtf8(p.word), &p);
        return h;
    }();
    return byWord.value(word, nullptr);
}

// The digit images "N0" to "N9" show their digit; a word without a picture shows its initial.
QIcon drawnKey(const QString& word)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x3c, 0x6e, 0xa8));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    const bool digit = word.size() == 2 && word.at(0) == QLatin1Char('N') && word.at(1).isDigit();
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, digit ? word.mid(1) : word.left(1).toUpper());
    p.end();
    return QIcon(pm);
}

} // namespace

QString actionIconName(const QString& word)
{
    const ActionPicture* p = pictureOf(word);
    return p ? QString::fromLatin1(p->icon) : QString();
}

QIcon actionIcon(const QString& word)
{
    const QString name = actionIconName(word);
    if (name.isEmpty())
        return drawnKey(word);
    QIcon own;
    for (const int size : {16, 24})
        own.addFile(QStringLiteral(":/velmor/icons/%1/%2.png").arg(size).arg(name), QSize(size, size));
    return QIcon::fromTheme(name, own);
}

QString actionTip(const QString& word)
{
    const ActionPicture* p = pictureOf(word);
    return p ? QString::fromUtf8(p->tip) : word;
}

CommandBar::CommandBar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("Comm_bar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
}

bool CommandBar::build(const QStringList& words, QMenu* menu, const QStringList& unkeyed)
{
    imageList_ = QStringLiteral("Comm_ico");
    if (words.isEmpty())
        return false;
    QStringList captions;
    if (words.first() == Act::ABM) {
        captions = captionsOf(entryTemplate());
    } else if (words.first() == Act::VIG) {
        captions = listingCaptions();
        imageList_ = QStringLiteral("Co24_ico");
    } else {
        captions = captionsOf(words, unkeyed);
    }
    for (const QString& caption : captions) {
        Item it;
        it.caption = caption;
        it.action = new QAction(this);
        if (isSep(caption)) {
            it.action->setSeparator(true);
        } else {
            it.word = wordOf(caption);
            it.action->setObjectName(it.word);
            it.action->setText(caption);
            it.action->setIconText(it.word);
            it.action->setToolTip(actionTip(it.word));
            it.action->setData(it.word);
            it.action->setIcon(actionIcon(it.word));
            it.form = !startsDisabled(it.word, caption);
            const QString word = it.word;
            connect(it.action, &QAction::triggered, this, [this, word] { emit chosen(word); });
        }
        addAction(it.action);
        if (menu)
            menu->addAction(it.action);
        items_.append(it);
        refresh(items_.size());
    }
    return true;
}

QAction* CommandBar::item(int i) const { return i >= 1 && i <= items_.size() ? items_[i - 1].action : nullptr; }

QAction* CommandBar::action(const QString& word) const
{
    for (const Item& it : items_)
        if (!it.word.isEmpty() && it.word == word)
            return it.action;
    return nullptr;
}

QString CommandBar::word(int i) const { return i >= 1 && i <= items_.size() ? items_[i - 1].word : QString(); }
QString CommandBar::caption(int i) const { return i >= 1 && i <= items_.size() ? items_[i - 1].caption : QString(); }
bool CommandBar::isSeparator(int i) const { return i >= 1 && i <= items_.size() && isSep(items_[i - 1].caption); }

QStringList CommandBar::words() const
{
    QStringList w;
    for (const Item& it : items_)
        w << it.word;
    return w;
}

bool CommandBar::formEnabled(int i) const { return i >= 1 && i <= items_.size() && items_[i - 1].form; }

void CommandBar::setFormEnabled(int i, bool on)
{
    if (i < 1 || i > items_.size())
        return;
    items_[i - 1].form = on;
    refresh(i);
}

void CommandBar::setFormEnabled(const QString& word, bool on)
{
    for (int i = 1; i <= items_.size(); ++i)
        if (items_[i - 1].word == word)
            setFormEnabled(i, on);
}

bool CommandBar::rightsAllow(int i) const { return i >= 1 && i <= items_.size() && items_[i - 1].rights; }

void CommandBar::denyRights(int i)
{
    if (i < 1 || i > items_.size())
        return;
    items_[i - 1].rights = false;
    refresh(i);
}

bool CommandBar::isEnabled(int i) const
{
    return i >= 1 && i <= items_.size() && items_[i - 1].form && items_[i - 1].rights;
}

bool CommandBar::isEnabled(const QString& word) const
{
    for (int i = 1; i <= items_.size(); ++i)
        if (items_[i - 1].word == word && isEnabled(i))
            return true;
    return false;
}

void CommandBar::refresh(int i)
{
    const Item& it = items_[i - 1];
    it.action->setEnabled(it.form && it.rights);
}

void CommandBar::Habi_bar(bool on)
{
    for (int i = 1; i <= items_.size(); ++i)
        setFormEnabled(i, items_[i - 1].word == Act::Detener ? !on : on);
}

void CommandBar::Dete_bar(int state)
{
    Habi_bar(state == 1);
    QApplication::processEvents();
}

void CommandBar::Fina_vig()
{
    Habi_bar(true);
    QApplication::processEvents();
}

void Agre_bot(QToolBar* bar, const QStringList& words)
{
    if (!bar)
        return;
    for (const QString& w : words) {
        if (w == Act::Sep) {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(w);
        a->setObjectName(w);
        a->setData(w);
        a->setToolTip(actionTip(w));
    }
}

namespace {

void withImages(QToolBar* bar, const QStringList& words, const QStringList& images)
{
    Agre_bot(bar, words);
    for (QAction* a : bar->actions()) {
        const QString tag = a->data().toString();
        // A form's own image list (an alert button) is served by the same pictures.
        if (!tag.isEmpty() && (images.contains(tag) || !actionIconName(tag).isEmpty()))
            a->setIcon(actionIcon(tag));
    }
}

} // namespace

void Arma_ico(QToolBar* bar, const QStringList& words) { withImages(bar, words, Comm_ico()); }
void Arma_txt(QToolBar* bar, const QStringList& words) { withImages(bar, words, Text_ico()); }

} // namespace velmor

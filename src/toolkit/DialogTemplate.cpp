#include "toolkit/DialogTemplate.h"

#include <array>
#include <utility>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace {

using Kind = ControlTemplate::Kind;

constexpr std::array<std::pair<QLatin1String, Kind>, 9> kKinds = {{
    {QLatin1String("pushbutton"), Kind::PushButton},
    {QLatin1String("defpushbutton"), Kind::DefPushButton},
    {QLatin1String("edit"), Kind::Edit},
    {QLatin1String("label"), Kind::Label},
    {QLatin1String("radio"), Kind::Radio},
    {QLatin1String("checkbox"), Kind::CheckBox},
    {QLatin1String("listview"), Kind::ListView},
    {QLatin1String("progress"), Kind::Progress},
    {QLatin1String("combobox"), Kind::ComboBox},
}};

// Each key is paired with the member it sets, so a new style needs a bool in ControlTemplate and a
// line here, but no new parsing code.
constexpr std::array<std::pair<QLatin1String, bool ControlTemplate::*>, 13> kStyles = {{
    {QLatin1String("readonly"), &ControlTemplate::readOnly},
    {QLatin1String("border"), &ControlTemplate::border},
    {QLatin1String("multiline"), &ControlTemplate::multiLine},
    {QLatin1String("vscroll"), &ControlTemplate::vScroll},
    {QLatin1String("hscroll"), &ControlTemplate::hScroll},
    {QLatin1String("wantreturn"), &ControlTemplate::wantReturn},
    {QLatin1String("nowrap"), &ControlTemplate::noWrap},
    {QLatin1String("group"), &ControlTemplate::group},
    {QLatin1String("tabstop"), &ControlTemplate::tabStop},
    {QLatin1String("autoscroll"), &ControlTemplate::autoScroll},
    {QLatin1String("report"), &ControlTemplate::report},
    {QLatin1String("sorted"), &ControlTemplate::sorted},
    {QLatin1String("windows1252"), &ControlTemplate::windows1252},
}};

// A missing or non-string "kind" arrives here as an empty string, which equals no key and so gives
// nullopt.
std::optional<Kind> ParseKind(const QString& name) {
    for (const auto& [key, kind] : kKinds) {
        if (name == key) {
            return kind;
        }
    }
    return std::nullopt;
}

constexpr std::array<std::pair<QLatin1String, bool ControlTemplate::*>, 4> kResizing = {{
    {QLatin1String("move-x"), &ControlTemplate::moveX},
    {QLatin1String("move-y"), &ControlTemplate::moveY},
    {QLatin1String("grow-x"), &ControlTemplate::growX},
    {QLatin1String("grow-y"), &ControlTemplate::growY},
}};

// N is deduced, so one function serves both the 13 styles and the 4 resizing flags. It can only
// switch a flag on: naming one twice changes nothing, and an unknown name leaves the control as it
// was and returns false.
template <std::size_t N>
bool ApplyFlag(ControlTemplate& control, const std::array<std::pair<QLatin1String, bool ControlTemplate::*>, N>& flags,
               const QString& name) {
    for (const auto& [key, member] : flags) {
        if (name == key) {
            control.*member = true;
            return true;
        }
    }
    return false;
}

bool ApplyStyle(ControlTemplate& control, const QString& name) {
    return ApplyFlag(control, kStyles, name);
}

bool ApplyResizing(ControlTemplate& control, const QString& name) {
    return ApplyFlag(control, kResizing, name);
}

// Fills a local control and returns it only when every check has passed, so the caller never gets
// a partly read one.
std::optional<ControlTemplate> ParseControl(const QJsonObject& object, int templateId) {
    ControlTemplate control;
    const std::optional<Kind> kind = ParseKind(object.value(u"kind").toString());
    if (!kind) {
        qWarning() << "dialog template" << templateId << ": unknown control kind" << object.value(u"kind");
        return std::nullopt;
    }
    control.kind = *kind;
    // An id that is missing, not a number or not whole, such as 12.5, becomes -1.
    control.id = object.value(u"id").toInt(-1);
    control.text = object.value(u"text").toString();
    control.accessibleName = object.value(u"accessibleName").toString();
    control.toolTip = object.value(u"toolTip").toString();
    control.buddy = object.value(u"buddy").toInt(-1);
    // A missing position silently becomes 0, whereas a missing width or height becomes 0 and is
    // rejected by the size check below.
    control.x = object.value(u"x").toInt();
    control.y = object.value(u"y").toInt();
    control.width = object.value(u"w").toInt();
    control.height = object.value(u"h").toInt();
    // Without a "styles" key toArray() gives an empty array, so the loop is skipped and all flags
    // stay false.
    for (const QJsonValue style : object.value(u"styles").toArray()) {
        if (!ApplyStyle(control, style.toString())) {
            qWarning() << "dialog template" << templateId << ": unknown style" << style;
            return std::nullopt;
        }
    }
    for (const QJsonValue resizing : object.value(u"resize").toArray()) {
        if (!ApplyResizing(control, resizing.toString())) {
            qWarning() << "dialog template" << templateId << ": unknown resizing" << resizing;
            return std::nullopt;
        }
    }
    if (control.width <= 0 || control.height <= 0) {
        qWarning() << "dialog template" << templateId << ": control" << control.id << "has no size";
        return std::nullopt;
    }
    return control;
}

} // namespace

std::optional<DialogTemplate> LoadDialogTemplate(int id) {
    QFile file(QStringLiteral(":/templates/%1.json").arg(id));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "dialog template" << id << "not found:" << file.errorString();
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // This catches both text that doesn't parse, which gives a null document, and valid JSON whose
    // top level is an array.
    if (!document.isObject()) {
        qWarning() << "dialog template" << id << "is not a JSON object:" << error.errorString();
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = root.value(u"caption").toString();
    dialog.width = root.value(u"width").toInt();
    dialog.height = root.value(u"height").toInt();
    dialog.closeBox = root.value(u"closeBox").toBool();
    dialog.resizable = root.value(u"resizable").toBool();
    // An entry that isn't an object becomes an empty one, which ParseControl refuses for its
    // missing kind. Appending in array order is what makes the JSON order the tab order.
    for (const QJsonValue value : root.value(u"controls").toArray()) {
        std::optional<ControlTemplate> control = ParseControl(value.toObject(), id);
        if (!control) {
            return std::nullopt;
        }
        dialog.controls.push_back(std::move(*control));
    }
    if (dialog.width <= 0 || dialog.height <= 0) {
        qWarning() << "dialog template" << id << "has no size";
        return std::nullopt;
    }
    return dialog;
}

pragma Singleton
import QtQuick

// The shared colours (QtQuick already has a type named Palette). Derived tokens are ink with an opacity, never mixed greys.
QtObject {
    readonly property color ink: Qt.rgba(28 / 255, 31 / 255, 35 / 255, 1)
    readonly property color green: Qt.rgba(15 / 255, 138 / 255, 95 / 255, 1)
    readonly property color cream: Qt.rgba(250 / 255, 248 / 255, 244 / 255, 1)
    readonly property color softGreen: Qt.rgba(230 / 255, 245 / 255, 239 / 255, 1)
    readonly property color greenText: Qt.rgba(12 / 255, 118 / 255, 80 / 255, 1)
    readonly property color sidebar: Qt.rgba(243 / 255, 240 / 255, 232 / 255, 1)
    readonly property color card: "#ffffff"
    readonly property color secondaryInk: withOpacity(ink, 0.65)
    readonly property color line: withOpacity(ink, 0.10)
    readonly property color shadow: withOpacity(ink, 0.06)
    readonly property color amber: Qt.rgba(154 / 255, 91 / 255, 0, 1)
    readonly property color amberSoft: Qt.rgba(1, 246 / 255, 220 / 255, 1)
    readonly property color amberLine: Qt.rgba(227 / 255, 184 / 255, 102 / 255, 1)
    readonly property color eggShell: Qt.rgba(244 / 255, 234 / 255, 219 / 255, 1)
    readonly property color eggShade: Qt.rgba(230 / 255, 214 / 255, 191 / 255, 1)
    readonly property color stamp: Qt.rgba(168 / 255, 68 / 255, 44 / 255, 1)

    readonly property color white: "#ffffff"
    readonly property color clear: "transparent"

    function withOpacity(c, opacity) {
        return Qt.rgba(c.r, c.g, c.b, c.a * opacity)
    }
}

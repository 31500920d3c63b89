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

    // The five bands of the tidy score (0–19, 20–39, 40–59, 60–79, 80–100):
    // bar and meter fills, and the colour of a score written out.
    readonly property var scoreBandFill: [Qt.rgba(184 / 255, 80 / 255, 31 / 255, 1), Qt.rgba(204 / 255, 122 / 255, 30 / 255, 1),
        Qt.rgba(201 / 255, 149 / 255, 26 / 255, 1), Qt.rgba(79 / 255, 143 / 255, 47 / 255, 1), green]
    readonly property var scoreBandText: [Qt.rgba(154 / 255, 63 / 255, 18 / 255, 1), Qt.rgba(154 / 255, 79 / 255, 0, 1),
        Qt.rgba(138 / 255, 90 / 255, 0, 1), Qt.rgba(63 / 255, 122 / 255, 34 / 255, 1), greenText]

    readonly property color white: "#ffffff"
    readonly property color clear: "transparent"

    function withOpacity(c, opacity) {
        return Qt.rgba(c.r, c.g, c.b, c.a * opacity)
    }
}

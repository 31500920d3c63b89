pragma Singleton
import QtQuick

// The shared fonts. lead, body and caption carry no weight of their own.
QtObject {
    readonly property string family: "Inter"

    readonly property font hero: system(42, Font.DemiBold)
    readonly property font title: system(34, Font.DemiBold)
    readonly property font heading: system(14, Font.DemiBold)
    readonly property font lead: system(16)
    readonly property font body: system(13)
    readonly property font caption: system(12)

    // File names and paths: the desktop's monospaced face.
    function mono(size) {
        return Qt.font({ family: "monospace", pixelSize: size })
    }

    function system(size, weight, underline) {
        return Qt.font({
            family: family,
            pixelSize: size,
            weight: weight === undefined ? Font.Normal : weight,
            underline: underline === true
        })
    }
}

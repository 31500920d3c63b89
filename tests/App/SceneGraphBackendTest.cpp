/*
 * Runs a table of OpenGL renderer strings through SceneGraphBackend::isEmulatedGl, which must tell
 * drawing done on the processor from drawing done by a graphics card, real or virtual.
 */
#include "App/Shell/SceneGraphBackend.h"

#include <gtest/gtest.h>

// Renderer strings as Mesa and the GPU drivers report them.
TEST(SceneGraphBackend, OnlyOpenGlEmulatedOnTheCpuIsLeftForTheSoftwareRenderer)
{
    struct Case
    {
        const char *renderer;
        bool emulated;
    };
    // LLVM occurs in rows of both kinds, so that word alone can't decide. An empty string counts
    // as not emulated.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"zink (Lavapipe (LLVM 15.0.6, 256 bits))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false}, // VMware's virtual GPU draws on the host's
        {"virgl (NVIDIA GeForce GTX 1080)", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SceneGraphBackend::isEmulatedGl(c.renderer), c.emulated) << c.renderer;
}

#pragma once

#include "base/CHVLResource.h"
#include "library/CRFLibraryManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The library store over an empty data folder, with the test bundle; both go after each test.
class LibraryStoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_TEST_RESOURCE_DIR, 1);
        CHVLResource::CreateInstance();
        store = CRFLibraryManager::CreateInstance();
        store->SetDataFolder (folder.get());
    }

    void TearDown() override
    {
        CRFLibraryManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    riffolo::test::TempFolder folder;
    CRFLibraryManager* store = nullptr;
};

kel_fuzz(SettingsFile platform)

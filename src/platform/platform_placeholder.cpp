// Keeps a platform library non-empty while its sources are being written.
